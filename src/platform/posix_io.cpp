#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace chapmark::platform {
namespace {

// What a file of unknown size (a pipe, a device) is read in: large reads keep the number of
// system calls small.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

}  // namespace

FileDescriptor::~FileDescriptor() {
  Close();
}

int FileDescriptor::Close() noexcept {
  if (fd_ < 0) {
    return 0;
  }
  // The descriptor is gone after close(2) even when it fails, so it is never closed twice.
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0 ? 0 : errno;
}

int WriteAllBytes(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int ReadAllBytes(int fd, std::string& contents) {
  std::size_t length = contents.size();
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    // Room for the whole file and one byte more, so that the first read takes all of it and
    // the second finds its end: no reallocation, and no memory filled that is never used.
    contents.reserve(length + static_cast<std::size_t>(status.st_size) + 1);
  }
  for (;;) {
    if (contents.capacity() == length) {
      contents.reserve(length + kReadChunk);
    }
    const std::size_t room = contents.capacity() - length;
    contents.resize(length + room);
    const ssize_t count = read(fd, contents.data() + length, room);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      contents.resize(length);
      return error;
    }
    if (count == 0) {
      contents.resize(length);
      return 0;
    }
    length += static_cast<std::size_t>(count);
  }
}

int CreateTemporaryBeside(std::string_view target, unsigned mode, std::string& name) {
  const std::size_t slash = target.rfind('/');
  const std::string directory(target.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
  const std::string prefix = directory + ".chapmark-" + std::to_string(getpid()) + "-";
  for (unsigned attempt = 0;; ++attempt) {
    name = prefix + std::to_string(attempt) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
}

int PublishWithoutReplacing(const std::string& temporaryName, const std::string& target) noexcept {
  if (link(temporaryName.c_str(), target.c_str()) == 0) {
    return 0;
  }
  int error = errno;
#ifdef RENAME_NOREPLACE
  // File systems without hard links (FAT on a memory card) still refuse an existing name here.
  if (error != EEXIST) {
    if (renameat2(AT_FDCWD, temporaryName.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
        0) {
      return 0;
    }
    error = errno;
  }
#endif
  return error;
}

int OpenForReading(const std::string& path) noexcept {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace chapmark::platform
