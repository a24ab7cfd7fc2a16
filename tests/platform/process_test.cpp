/*
 * Checks what the running process can tell about itself: the path of its executable, its
 * environment variables and its built-in version record.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/environment.h"

namespace chapmark::platform {
namespace {

TEST(ProcessTest, NamesTheRunningExecutableByItsAbsolutePath) {
  // The running program is found by itself, whatever its first argument says.
  const std::string path = ExecutablePath("elsewhere/chapmark");
#ifdef _WIN32
  // A drive and a backslash, then the test program's own file.
  EXPECT_EQ(":\\", path.substr(1, 2));
  // The check depends on the name of the test program, so renaming that target means changing it
  // here too.
  EXPECT_EQ("platform_test.exe", std::filesystem::path(path).filename());
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
#else
  EXPECT_TRUE(path.starts_with('/'));
  // equivalent() compares the files themselves and not the spelling of their paths, so a path
  // through a link would also pass.
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
#endif
}

TEST(ProcessTest, ReadsAnAbsentAndAnEmptyVariableAlike) {
  ASSERT_EQ(0, testutil::SetEnvironment("CHAPMARK_TEST_EMPTY", ""));
  ASSERT_EQ(0, testutil::SetEnvironment("CHAPMARK_TEST_SET", "1 two"));
  // Removing the variable first keeps a value inherited from the caller's environment from
  // spoiling the check.
  ASSERT_EQ(0, testutil::UnsetEnvironment("CHAPMARK_TEST_ABSENT"));
  EXPECT_EQ("", EnvironmentVariable("CHAPMARK_TEST_EMPTY"));
  EXPECT_EQ("", EnvironmentVariable("CHAPMARK_TEST_ABSENT"));
  EXPECT_EQ("1 two", EnvironmentVariable("CHAPMARK_TEST_SET"));
}

TEST(ProcessTest, CarriesTheProductsVersionRecord) {
  const std::optional<VersionRecord> record = OwnVersionRecord();
  // The test has to stop here if there is no record, because dereferencing an empty optional is
  // undefined.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(0x00000005u, record->fileVersionMS);
  EXPECT_EQ(0x00000003u, record->fileVersionLS);
  EXPECT_EQ(0x3Fu, record->fileFlagsMask);
  EXPECT_EQ(0x02u, record->fileFlags);
}

}  // namespace
}  // namespace chapmark::platform
