/*
 * Checks two ways to get a file name that is not in use. MakeUniqueFileName only answers with the
 * first free name, judged by the file system or by a test passed in. MakeNewFile goes further and
 * hands candidates to a maker until one reports that it made the file, which covers names taken
 * between the look and the attempt. FakeMaker plays that maker here and records the candidates, so
 * the tests can check the order of the search as well as its result.
 */
#include "ownutils/unique_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::ownUtils {
namespace {

struct UniqueNameCase {
  std::vector<std::string> files;
  std::vector<std::string> directories;
  std::string wanted;
  std::string expected;
};

void PrintTo(const UniqueNameCase& row, std::ostream* out) {
  *out << "\"" << row.wanted << "\" -> \"" << row.expected << "\"";
}

// Gives `first` and then name-1.txt up to name-`count`.txt. With a count of 9 that is ten files,
// and the next free number is the first with two digits.
std::vector<std::string> NumberedFiles(const std::string& first, int count) {
  std::vector<std::string> files{first};
  for (int number = 1; number <= count; ++number) {
    files.push_back("name-" + std::to_string(number) + ".txt");
  }
  return files;
}

class MakeUniqueFileNameTest : public ::testing::TestWithParam<UniqueNameCase> {};

TEST_P(MakeUniqueFileNameTest, ReturnsTheFirstNameNoFileHolds) {
  const UniqueNameCase& row = GetParam();
  const testutil::ScopedTempDir dir;
  // Directories come first, because a file such as "dir.x/movie" needs its directory to exist.
  for (const std::string& directory : row.directories) {
    std::filesystem::create_directories(dir / directory);
  }
  for (const std::string& file : row.files) {
    dir.WriteFile(file, "taken");
  }
  EXPECT_EQ(dir / row.expected, MakeUniqueFileName(dir / row.wanted));
}

// The number goes before the last dot of the last name: "a.b.wbp" becomes "a.b-1.wbp", while the
// dot in "dir.x/movie" is left alone. The lowest free number wins, so a taken name-2.txt does not
// matter while name-1.txt is free. A directory does not make a name taken, as the two rows with
// one in place of a file show.
INSTANTIATE_TEST_SUITE_P(
    Names, MakeUniqueFileNameTest,
    ::testing::Values(UniqueNameCase{{"name-1.txt", "name-2.txt"}, {}, "name.txt", "name.txt"},
                      UniqueNameCase{{"name.txt"}, {}, "name.txt", "name-1.txt"},
                      UniqueNameCase{{"name.txt", "name-2.txt"}, {}, "name.txt", "name-1.txt"},
                      UniqueNameCase{NumberedFiles("name.txt", 9), {}, "name.txt", "name-10.txt"},
                      UniqueNameCase{{"movie"}, {}, "movie", "movie-1"},
                      UniqueNameCase{{"a.b.wbp"}, {}, "a.b.wbp", "a.b-1.wbp"},
                      UniqueNameCase{{"dir.x/movie"}, {"dir.x"}, "dir.x/movie", "dir.x/movie-1"},
                      UniqueNameCase{{"movie."}, {}, "movie.", "movie-1."},
                      UniqueNameCase{{}, {"name.txt"}, "name.txt", "name.txt"},
                      UniqueNameCase{{"name.txt"}, {"name-1.txt"}, "name.txt", "name-1.txt"},
                      UniqueNameCase{{"name.txt"}, {}, "./name.txt", "./name-1.txt"}));

TEST(MakeUniqueFileNameTakenTest, AsksTheGivenTestWhichNamesAreTaken) {
  // Replaces the look into the file system, so no file has to exist for these names to count as
  // taken.
  const auto taken = [](std::string_view path) { return path == "x.wbp" || path == "x-1.wbp"; };
  EXPECT_EQ("x-2.wbp", MakeUniqueFileName("x.wbp", taken));
  EXPECT_EQ("y.wbp", MakeUniqueFileName("y.wbp", taken));
}

// A maker that finds the names in `takenMeanwhile` taken at the moment it tries them and makes
// every other name (or, with `failing`, raises an I/O error for it); it counts its calls, so a
// search that never stops shows.
struct FakeMaker {
  explicit FakeMaker(std::set<std::string> taken = {}, bool failing = false)
      : takenMeanwhile(std::move(taken)), failsOnOtherNames(failing) {}

  std::set<std::string> takenMeanwhile;
  bool failsOnOtherNames;
  // The candidates in the order they were offered, including those refused.
  std::vector<std::string> tried;

  // Gives the answers MakeNewFile works with: true for a file made, false for a name that was
  // taken meanwhile. A raised error is neither and must end the search.
  bool operator()(const std::string& candidate) {
    tried.push_back(candidate);
    // The eleventh call records a failure and then claims success, because another false could
    // keep an endless search running.
    if (tried.size() > 10) {
      ADD_FAILURE() << "the search does not end";
      return true;
    }
    if (takenMeanwhile.contains(candidate)) {
      return false;
    }
    if (failsOnOtherNames) {
      RaiseInOutError(InOutErrorCode::OtherSystemError(5));
    }
    return true;
  }
};

TEST(MakeNewFileTest, MakesTheFileUnderTheFirstNameWhenThatWorks) {
  FakeMaker maker;
  // std::ref keeps the calls on this very object; a copy would fill its own `tried`, and the list
  // checked below would stay empty.
  EXPECT_EQ("x.wbp", MakeNewFile("x.wbp", std::ref(maker)));
  EXPECT_EQ(std::vector<std::string>{"x.wbp"}, maker.tried);
}

TEST(MakeNewFileTest, GoesOnPastNamesTakenMeanwhileEvenWhenNoFileShowsThere) {
  // Nothing in the file system holds these names, so only the maker's word keeps the search
  // from offering them again.
  const testutil::ScopedTempDir dir;
  FakeMaker maker({dir / "x.wbp", dir / "x-1.wbp"});
  EXPECT_EQ(dir / "x-2.wbp", MakeNewFile(dir / "x.wbp", std::ref(maker)));
  EXPECT_EQ((std::vector<std::string>{dir / "x.wbp", dir / "x-1.wbp", dir / "x-2.wbp"}),
            maker.tried);
}

TEST(MakeNewFileTest, SkipsFilesThatStandThereAndNamesTakenMeanwhile) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("x.wbp", "taken");
  dir.WriteFile("x-1.wbp", "taken");
  // Files on disk are skipped before the maker is asked, so the first candidate it sees is
  // x-2.wbp; it refuses that one and makes x-3.wbp.
  FakeMaker maker({dir / "x-2.wbp"});
  EXPECT_EQ(dir / "x-3.wbp", MakeNewFile(dir / "x.wbp", std::ref(maker)));
  EXPECT_EQ((std::vector<std::string>{dir / "x-2.wbp", dir / "x-3.wbp"}), maker.tried);
}

TEST(MakeNewFileTest, PassesOverANameGivenUpEvenWhenItIsFree) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("x-1.wbp", "taken");
  FakeMaker maker;
  // This form is also told a name that was given up. x.wbp is free on disk but must not come back,
  // and x-1.wbp is taken, which leaves x-2.wbp.
  EXPECT_EQ(dir / "x-2.wbp", MakeNewFile(dir / "x.wbp", dir / "x.wbp", std::ref(maker)));
  EXPECT_EQ(std::vector<std::string>{dir / "x-2.wbp"}, maker.tried);
}

TEST(MakeNewFileTest, AFailureEndsTheSearchAtTheNameTried) {
  // x.wbp is refused as taken, so the search goes on; x-1.wbp raises the error, which must reach
  // the caller with no third name tried.
  FakeMaker maker({"x.wbp"}, true);
  try {
    MakeNewFile("x.wbp", std::ref(maker));
    ADD_FAILURE() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(ErrorKind::EInOutError, error.Kind());
  }
  EXPECT_EQ((std::vector<std::string>{"x.wbp", "x-1.wbp"}), maker.tried);
}

}  // namespace
}  // namespace chapmark::ownUtils
