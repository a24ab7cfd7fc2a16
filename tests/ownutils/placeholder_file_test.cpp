#include "ownutils/placeholder_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::ownUtils {
namespace {

using Files = std::map<std::string, std::string>;

// The regular files of `dir` by name, with their bytes.
Files FilesIn(const testutil::ScopedTempDir& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      files[entry.path().filename().string()] = testutil::ContentsOf(entry.path().string());
    }
  }
  return files;
}

// What another process does to "list.txt", the placeholder, while the run works, and where
// the complete list then goes.
struct MeanwhileCase {
  const char* what;
  std::function<void(const testutil::ScopedTempDir&)> meanwhile;
  Files expected;
};

void PrintTo(const MeanwhileCase& row, std::ostream* out) {
  *out << row.what;
}

class PlaceholderFileTest : public ::testing::TestWithParam<MeanwhileCase> {};

TEST_P(PlaceholderFileTest, FillsTheEmptyFileOrTheNextFreeName) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("list-1.txt", "earlier");
  const PlaceholderFile placeholder(dir / "list.txt");
  EXPECT_EQ((Files{{"list.txt", ""}, {"list-1.txt", "earlier"}}), FilesIn(dir));
  GetParam().meanwhile(dir);
  const std::string filled = placeholder.Fill("00:00:01:00\r\n");
  EXPECT_EQ(GetParam().expected, FilesIn(dir));
  EXPECT_EQ("00:00:01:00\r\n", testutil::ContentsOf(filled));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlaceholderFileTest,
    ::testing::Values(
        MeanwhileCase{"nothing",
                      [](const testutil::ScopedTempDir&) {},
                      {{"list.txt", "00:00:01:00\r\n"}, {"list-1.txt", "earlier"}}},
        // The name the run held is not taken again, though it is free.
        MeanwhileCase{
            "removed",
            [](const testutil::ScopedTempDir& dir) { std::filesystem::remove(dir / "list.txt"); },
            {{"list-2.txt", "00:00:01:00\r\n"}, {"list-1.txt", "earlier"}}},
        MeanwhileCase{
            "written to",
            [](const testutil::ScopedTempDir& dir) { dir.WriteFile("list.txt", "mine"); },
            {{"list.txt", "mine"}, {"list-1.txt", "earlier"}, {"list-2.txt", "00:00:01:00\r\n"}}},
        // The first free name may be one the run passed over before.
        MeanwhileCase{"renamed, and the earlier file gone",
                      [](const testutil::ScopedTempDir& dir) {
                        std::filesystem::rename(dir / "list.txt", dir / "moved.txt");
                        std::filesystem::remove(dir / "list-1.txt");
                      },
                      {{"moved.txt", ""}, {"list-1.txt", "00:00:01:00\r\n"}}}));

}  // namespace
}  // namespace chapmark::ownUtils
