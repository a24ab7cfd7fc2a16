#include "platform/posix_temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/temporary_name.h"

namespace chapmark::platform {
namespace {

#ifdef O_TMPFILE
// Whether open(2) failed with `error` because the kernel or the file system makes no unnamed
// files (a kernel that does not know O_TMPFILE takes it for opening the directory to write).
bool MakesNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A path that names the file open as `fd`, unnamed or not, for linkat(2) to give it a name
// without the privilege that linking the descriptor itself needs.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the file open as `fd` the name `name`, which nothing may hold yet.
int LinkDescriptor(int fd, const std::string& name) {
  const std::string descriptorPath = DescriptorPath(fd);
  if (linkat(AT_FDCWD, descriptorPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return errno;
  }
  return 0;
}
#endif

}  // namespace

template <typename MakeEntry>
int TemporaryFile::UseFreeHiddenName(MakeEntry makeEntry) {
  const auto processId = static_cast<std::uint64_t>(getpid());
  for (unsigned number = 0;; ++number) {
    std::string name = TemporaryName(target_, PathSeparators(), processId, number);
    if (const int error = makeEntry(name); error != EEXIST) {
      if (error == 0) {
        name_ = std::move(name);
      }
      return error;
    }
  }
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) {
    unlink(name_.c_str());
  }
}

int TemporaryFile::Create([[maybe_unused]] TemporaryKind kind) {
#ifdef O_TMPFILE
  if (kind == TemporaryKind::kUnnamed) {
    const std::string directory = DirectoryPart(target_, PathSeparators());
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file_.Reset(fd);
      return 0;
    }
    if (!MakesNoUnnamedFiles(errno)) {
      return errno;
    }
  }
#endif
  return UseFreeHiddenName([this](const std::string& name) {
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      return errno;
    }
    file_.Reset(fd);
    return 0;
  });
}

int TemporaryFile::Write(std::string_view bytes) noexcept {
  return WriteAllBytes(file_.Get(), bytes);
}

int TemporaryFile::SetPermissions(mode_t permissions) noexcept {
  return fchmod(file_.Get(), permissions) == 0 ? 0 : errno;
}

int TemporaryFile::LinkAsTarget() {
#ifdef O_TMPFILE
  if (name_.empty()) {
    // Only its descriptor leads to an unnamed file, so it is linked while open; the local file
    // systems that make such files report write errors at write(2), none at close(2).
    return LinkDescriptor(file_.Get(), target_);
  }
#endif
  // A file system that writes back on close (NFS) reports its write errors only here.
  if (const int error = file_.Close(); error != 0) {
    return error;
  }
  if (link(name_.c_str(), target_.c_str()) == 0) {
    return 0;
  }
  const int error = errno;
#ifdef RENAME_NOREPLACE
  // File systems without hard links (FAT on a memory card) still refuse a taken name here.
  if (error != EEXIST) {
    if (renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
      return errno;
    }
    name_.clear();
    return 0;
  }
#endif
  return error;
}

int TemporaryFile::TakeHiddenName() {
#ifdef O_TMPFILE
  if (name_.empty()) {
    return UseFreeHiddenName(
        [this](const std::string& name) { return LinkDescriptor(file_.Get(), name); });
  }
#endif
  return 0;
}

int TemporaryFile::RenameOverTarget() noexcept {
  if (const int error = file_.Close(); error != 0) {
    return error;
  }
  if (std::rename(name_.c_str(), target_.c_str()) != 0) {
    return errno;
  }
  name_.clear();
  return 0;
}

}  // namespace chapmark::platform
