#include "ownutils/unique_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/scoped_temp_dir.h"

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
  for (const std::string& directory : row.directories) {
    std::filesystem::create_directories(dir / directory);
  }
  for (const std::string& file : row.files) {
    dir.WriteFile(file, "taken");
  }
  EXPECT_EQ(dir / row.expected, MakeUniqueFileName(dir / row.wanted));
}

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
  const auto taken = [](std::string_view path) { return path == "x.wbp" || path == "x-1.wbp"; };
  EXPECT_EQ("x-2.wbp", MakeUniqueFileName("x.wbp", taken));
  EXPECT_EQ("y.wbp", MakeUniqueFileName("y.wbp", taken));
}

}  // namespace
}  // namespace chapmark::ownUtils
