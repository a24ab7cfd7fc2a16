#include "platform/posix_temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

// The first of `ways` that the system allows for the file without a name open as `fd` in
// `directory`, or none. Each is tried on the name "." in that directory, which exists: a way
// that is allowed gets as far as that name, finds it taken and makes nothing; one that is not
// fails before it looks at the name.
LinkUnnamedFile AllowedWay(std::span<const LinkUnnamedFile> ways, int fd,
                           const std::string& directory) {
  const std::string taken = directory + ".";
  for (const LinkUnnamedFile way : ways) {
    if (way(fd, taken) == EEXIST) {
      return way;
    }
  }
  return nullptr;
}

// Through the descriptor first: it needs no /proc, which a chroot or a sandbox may lack.
constexpr std::array<LinkUnnamedFile, 2> kSystemLinkWays = {LinkByDescriptor, LinkThroughProc};
#endif

}  // namespace

#ifdef O_TMPFILE
int LinkByDescriptor(int fd, const std::string& name) {
  return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int LinkThroughProc(int fd, const std::string& name) {
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                         : errno;
}
#endif

NamingSupport SystemNaming() {
#ifdef O_TMPFILE
  return {kSystemLinkWays, true};
#else
  return {{}, true};
#endif
}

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

int TemporaryFile::Create(mode_t mode) {
#ifdef O_TMPFILE
  if (!naming_.linkWays.empty()) {
    const std::string directory = DirectoryPart(target_, PathSeparators());
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
      file_.Reset(fd);
      link_ = AllowedWay(naming_.linkWays, fd, directory);
      if (link_ != nullptr) {
        return 0;
      }
      // Nothing would ever give it a name: a named file stands in for it.
      file_.Close();
    } else if (!MakesNoUnnamedFiles(errno)) {
      return errno;
    }
  }
#endif
  return UseFreeHiddenName([this, mode](const std::string& name) {
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

int TemporaryFile::AddOwnerWrite() noexcept {
  struct stat status {};
  if (fstat(file_.Get(), &status) != 0) {
    return errno;
  }
  return (status.st_mode & S_IWUSR) != 0 ? 0 : SetPermissions((status.st_mode & 0777) | S_IWUSR);
}

int TemporaryFile::FinishNamedFile() noexcept {
  return link_ == nullptr ? file_.Close() : 0;
}

int TemporaryFile::LinkAsTarget() {
  if (link_ != nullptr) {
    // The local file systems that make files without a name report write errors at write(2),
    // none at close(2), so the file is named while still open.
    return link_(file_.Get(), target_);
  }
  if (const int error = FinishNamedFile(); error != 0) {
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
  if (link_ != nullptr && name_.empty()) {
    return UseFreeHiddenName([this](const std::string& name) { return link_(file_.Get(), name); });
  }
  return 0;
}

int TemporaryFile::ExchangeWithTarget() noexcept {
  if (const int error = FinishNamedFile(); error != 0) {
    return error;
  }
#ifdef RENAME_EXCHANGE
  if (naming_.exchange) {
    return renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0
               ? 0
               : errno;
  }
#endif
  return EINVAL;
}

int TemporaryFile::RenameOverTarget() noexcept {
  if (const int error = FinishNamedFile(); error != 0) {
    return error;
  }
  if (std::rename(name_.c_str(), target_.c_str()) != 0) {
    return errno;
  }
  name_.clear();
  return 0;
}

int TemporaryFile::RemoveName() noexcept {
  if (unlink(name_.c_str()) != 0) {
    return errno;
  }
  name_.clear();
  return 0;
}

}  // namespace chapmark::platform
