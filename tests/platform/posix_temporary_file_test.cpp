#include "platform/posix_temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/made_empty_file.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ContentsOf;

// A way of naming a file without a name that the system does not allow: Linux before 6.10
// answers so for linkat(2) with AT_EMPTY_PATH to a process without CAP_DAC_READ_SEARCH, and
// for the link through /proc when no /proc is mounted.
int RefusedWay(int /*fd*/, const std::string& /*name*/) {
  return ENOENT;
}

#ifdef O_TMPFILE
// Whether Linux lets this process link a file it opened through the descriptor: from 6.10 on,
// and before to a process with CAP_DAC_READ_SEARCH (bit 2 of its effective capabilities).
bool MayLinkByDescriptor() {
  utsname system{};
  unsigned major = 0;
  unsigned minor = 0;
  if (uname(&system) == 0 && std::sscanf(system.release, "%u.%u", &major, &minor) == 2 &&
      (major > 6 || (major == 6 && minor >= 10))) {
    return true;
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("CapEff:")) {
      return (std::stoull(line.substr(7), nullptr, 16) & (1ULL << 2U)) != 0;
    }
  }
  return false;
}
#endif

// Whether `way` can name a file without a name here, as the system says it independently.
bool Allowed(LinkUnnamedFile way) {
#ifdef O_TMPFILE
  if (way == LinkByDescriptor) {
    return MayLinkByDescriptor();
  }
  if (way == LinkThroughProc) {
    return std::filesystem::exists("/proc/self/fd");
  }
#endif
  return way != RefusedWay;
}

// What a system may offer for naming temporary files.
struct NamingCase {
  const char* what;
  std::vector<LinkUnnamedFile> linkWays;
  bool exchange;
};

void PrintTo(const NamingCase& row, std::ostream* out) {
  *out << row.what;
}

// Each case makes and replaces files with one set of the system's offers, and keeps the
// contract of `PublishNewFile` and `ReplaceEmptyFile`.
class NamingTest : public ::testing::TestWithParam<NamingCase> {
 protected:
  void SetUp() override { previousUmask_ = umask(022); }
  void TearDown() override { umask(previousUmask_); }

  NamingSupport Naming() const { return {GetParam().linkWays, GetParam().exchange}; }

  testutil::ScopedTempDir dir_;
  mode_t previousUmask_ = 0;
};

TEST_P(NamingTest, MakesAFileWithoutANameOnlyWhereAWayNamesIt) {
  {
    TemporaryFile temporary(dir_ / "out.wbp", Naming());
    ASSERT_EQ(0, temporary.Create(0644));
    if (std::ranges::any_of(GetParam().linkWays, Allowed)) {
      EXPECT_TRUE(dir_.Names().empty());
    } else {
      ASSERT_EQ(1U, dir_.Names().size());
      EXPECT_TRUE(dir_.Names().begin()->starts_with(".chapmark-"));
    }
  }
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_P(NamingTest, PublishesTheBytesWithTheGivenBitsAndNothingElse) {
  ASSERT_TRUE(PublishNewFileThrough(Naming(), dir_ / "out.wbp", "[Ruler]\r\n", 0444));
  EXPECT_EQ("[Ruler]\r\n", ContentsOf(dir_ / "out.wbp"));
  struct stat status {};
  ASSERT_EQ(0, stat((dir_ / "out.wbp").c_str(), &status));
  EXPECT_EQ(0644U, status.st_mode & 07777);
  EXPECT_EQ(std::set<std::string>{"out.wbp"}, dir_.Names());
}

TEST_P(NamingTest, LeavesATakenNameAndNoTemporaryFile) {
  dir_.WriteFile("file.wbp", "old");
  std::filesystem::create_symlink(dir_ / "missing.wbp", dir_ / "dangling.wbp");
  std::filesystem::create_directory(dir_ / "folder.wbp");
  const std::set<std::string> names = dir_.Names();
  EXPECT_FALSE(PublishNewFileThrough(Naming(), dir_ / "file.wbp", "new", {}));
  EXPECT_FALSE(PublishNewFileThrough(Naming(), dir_ / "dangling.wbp", "new", {}));
  EXPECT_EQ(testutil::InOutError(5), testutil::ErrorRaisedBy([&] {
              PublishNewFileThrough(Naming(), dir_ / "folder.wbp", "new", {});
            }));
  EXPECT_EQ("old", ContentsOf(dir_ / "file.wbp"));
  EXPECT_EQ(names, dir_.Names());
}

TEST_P(NamingTest, ReplacesTheEmptyFileItMadeAndNothingElse) {
  const EmptyFile ours = testutil::MadeEmptyFile(dir_ / "list.txt");
  const EmptyFile lost = testutil::MadeEmptyFile(dir_ / "other.txt");
  std::filesystem::permissions(ours.Path(), perms::owner_read | perms::owner_write);
  // Another user's empty file, open to everybody, in the place of the one made.
  std::filesystem::remove(lost.Path());
  std::filesystem::permissions(dir_.WriteFile("other.txt", ""), perms::all);

  EXPECT_TRUE(ReplaceEmptyFileThrough(Naming(), ours, "00:00:01:00\r\n"));
  EXPECT_FALSE(ReplaceEmptyFileThrough(Naming(), lost, "00:00:01:00\r\n"));
  EXPECT_EQ("00:00:01:00\r\n", ContentsOf(ours.Path()));
  EXPECT_EQ(perms::owner_read | perms::owner_write,
            std::filesystem::status(ours.Path()).permissions());
  EXPECT_EQ("", ContentsOf(dir_ / "other.txt"));
  EXPECT_EQ(perms::all, std::filesystem::status(dir_ / "other.txt").permissions());
  EXPECT_EQ((std::set<std::string>{"list.txt", "other.txt"}), dir_.Names());
}

std::vector<NamingCase> NamingCases() {
  std::vector<NamingCase> cases = {
      {"no unnamed files (other systems)", {}, true},
      // A memory card's FAT: no unnamed files, no hard links, no exchange of names.
      {"no unnamed files, no exchange", {}, false},
      {"no way allowed to name an unnamed file", {RefusedWay}, true},
  };
#ifdef O_TMPFILE
  const std::vector<NamingCase> unnamed = {
      {"this system", {LinkByDescriptor, LinkThroughProc}, true},
      {"named through the descriptor alone", {LinkByDescriptor}, true},
      {"named through /proc alone", {LinkThroughProc}, true},
      {"a refused way, then /proc", {RefusedWay, LinkThroughProc}, true},
      {"no exchange of names (NFS)", {LinkByDescriptor, LinkThroughProc}, false},
  };
  cases.insert(cases.end(), unnamed.begin(), unnamed.end());
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Offers, NamingTest, ::testing::ValuesIn(NamingCases()));

}  // namespace
}  // namespace chapmark::platform
