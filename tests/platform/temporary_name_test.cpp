/*
 * Checks that TemporaryName puts a dotted name made of two numbers after the target's directory,
 * and that DirectoryPart finds that directory by the separators it is given.
 */
#include "platform/temporary_name.h"

#include <gtest/gtest.h>

namespace chapmark::platform {
namespace {

TEST(TemporaryNameTest, StandsHiddenInTheDirectoryOfTheTargetAndNamesItsRun) {
  EXPECT_EQ("/films/.chapmark-42-0.tmp", TemporaryName("/films/movie.wbp", "/", 42, 0));
  EXPECT_EQ(".chapmark-7-3.tmp", TemporaryName("movie.wbp", "/", 7, 3));
  EXPECT_EQ("C:\\a/.chapmark-1-2.tmp", TemporaryName("C:\\a/movie.wbp", "\\/:", 1, 2));
  // The colon counts as a separator here, so nothing is put between it and the name.
  EXPECT_EQ("C:.chapmark-1-0.tmp", TemporaryName("C:movie.wbp", "\\/:", 1, 0));
}

TEST(DirectoryPartTest, KeepsTheLastSeparatorAndNothingOfTheName) {
  EXPECT_EQ("/films/", DirectoryPart("/films/movie.wbp", "/"));
  EXPECT_EQ("/", DirectoryPart("/movie.wbp", "/"));
  EXPECT_EQ("", DirectoryPart("movie.wbp", "/"));
  EXPECT_EQ("a\\b\\", DirectoryPart("a\\b\\c", "\\:"));
  EXPECT_EQ("", DirectoryPart("a\\b\\c", "/"));
}

}  // namespace
}  // namespace chapmark::platform
