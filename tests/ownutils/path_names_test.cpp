/*
 * Puts one table row through the four functions that split a path or change its extension, so
 * their answers are checked against each other as well as against the row. The separators are
 * passed in, which lets both the POSIX and the Windows rules run on whichever platform builds the
 * tests. The last test ties the overloads without separators to the platform's own set.
 */
#include "ownutils/path_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace chapmark::ownUtils {
namespace {

constexpr std::string_view kPosixSeparators = "/";
constexpr std::string_view kWindowsSeparators = "\\:";

struct PathCase {
  // A set of characters, each of which separates on its own; it is not one separator string.
  std::string_view separators;
  std::string path;
  std::string fileName;
  std::string extension;
  std::string withoutExtension;
};

void PrintTo(const PathCase& row, std::ostream* out) {
  *out << "\"" << row.path << "\" split at \"" << row.separators << "\"";
}

class PathNamesTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathNamesTest, SplitsThePathAtItsSeparatorsAndLastDot) {
  const PathCase& row = GetParam();
  EXPECT_EQ(row.fileName, ExtractFileName(row.path, row.separators));
  EXPECT_EQ(row.extension, ExtractFileExt(row.path, row.separators));
  EXPECT_EQ(row.withoutExtension, PathWithoutExt(row.path, row.separators));
  // The new extension is put after the path without its old one, so a path that had none gains it:
  // "movie" gives "movie.wbp", and "/dir/" gives "/dir/.wbp".
  EXPECT_EQ(row.withoutExtension + ".wbp", ChangeFileExt(row.path, ".wbp", row.separators));
}

// A dot counts only after the last separator, so "/dir.x/movie" has no extension. The extension
// includes its dot: "movie." has ".", and ".hidden" is extension as a whole. A backslash is an
// ordinary character here, which makes ".x\\movie" an extension.
INSTANTIATE_TEST_SUITE_P(
    Posix, PathNamesTest,
    ::testing::Values(
        PathCase{kPosixSeparators, "/home/a/movie.wbp", "movie.wbp", ".wbp", "/home/a/movie"},
        PathCase{kPosixSeparators, "movie", "movie", "", "movie"},
        PathCase{kPosixSeparators, "a.b.wbp", "a.b.wbp", ".wbp", "a.b"},
        PathCase{kPosixSeparators, "/dir.x/movie", "movie", "", "/dir.x/movie"},
        PathCase{kPosixSeparators, "movie.", "movie.", ".", "movie"},
        PathCase{kPosixSeparators, ".hidden", ".hidden", ".hidden", ""},
        PathCase{kPosixSeparators, "/dir/", "", "", "/dir/"},
        PathCase{kPosixSeparators, "c:\\dir.x\\movie", "c:\\dir.x\\movie", ".x\\movie", "c:\\dir"},
        PathCase{kPosixSeparators, "", "", "", ""}));

// The colon separates too, so "C:movie.txt" has the file name "movie.txt". The slash does not, so
// the extension of "a.b/movie" is ".b/movie".
INSTANTIATE_TEST_SUITE_P(
    Windows, PathNamesTest,
    ::testing::Values(
        PathCase{kWindowsSeparators, "C:\\dvd\\movie.wbp", "movie.wbp", ".wbp", "C:\\dvd\\movie"},
        PathCase{kWindowsSeparators, "C:\\dir.x\\movie", "movie", "", "C:\\dir.x\\movie"},
        PathCase{kWindowsSeparators, "C:movie.txt", "movie.txt", ".txt", "C:movie"},
        PathCase{kWindowsSeparators, "C:\\a.b\\c.d.wbp", "c.d.wbp", ".wbp", "C:\\a.b\\c.d"},
        PathCase{kWindowsSeparators, "a.b/movie", "a.b/movie", ".b/movie", "a"},
        PathCase{kWindowsSeparators, "movie.", "movie.", ".", "movie"}));

TEST(PathNamesDefaultTest, UsesThePlatformsSeparators) {
  // Mixes the separators of both sets so that a wrong default shows: split at "/" the file name is
  // "movie", split at "\\:" it is "x.y/movie".
  const std::string path = "dir.x/sub\\name:x.y/movie";
  const std::string_view separators = platform::PathSeparators();
  EXPECT_EQ(ExtractFileName(path, separators), ExtractFileName(path));
  EXPECT_EQ(ExtractFileExt(path, separators), ExtractFileExt(path));
  EXPECT_EQ(PathWithoutExt(path, separators), PathWithoutExt(path));
  EXPECT_EQ(ChangeFileExt(path, ".wbp", separators), ChangeFileExt(path, ".wbp"));
}

}  // namespace
}  // namespace chapmark::ownUtils
