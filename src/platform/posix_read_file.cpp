#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"

namespace chapmark::platform {
namespace {

// How much room a read gets at least once the expected size is used up: a pipe or a growing
// file is then read in few calls.
constexpr std::size_t kLeastGrowth = std::size_t{64} << 10;

// Opens `path` for reading without waiting for a writer when it is a FIFO; the descriptor then
// blocks as usual. Returns the descriptor or -1 with errno set.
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

// The size a regular file reports, as room to read it into; 0 for a pipe or a device, which
// cannot tell.
std::size_t ExpectedSize(const struct stat& status) {
  if (!S_ISREG(status.st_mode) || status.st_size <= 0) {
    return 0;
  }
  // One byte less than the most a string can hold, for the read that finds the end; asking
  // for more room than there is then fails as running out of memory does.
  return static_cast<std::size_t>(std::min<std::uintmax_t>(
      static_cast<std::uintmax_t>(status.st_size), std::string().max_size() - 1));
}

// Reads what `fd` holds into `bytes`, which starts with room for the expected size and one
// byte more: the first read then takes the whole file and the second finds its end without
// more room. Returns 0 or the error number.
int ReadAllBytes(int fd, std::size_t expectedSize, std::string& bytes) {
  bytes.reserve(expectedSize + 1);
  bytes.resize(expectedSize + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == bytes.size()) {
      bytes.resize(std::max(bytes.size() * 2, kLeastGrowth));
    }
    const ssize_t count = read(fd, bytes.data() + length, bytes.size() - length);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (count == 0) {
      bytes.resize(length);
      return 0;
    }
    length += static_cast<std::size_t>(count);
  }
}

}  // namespace

FileContents ReadWholeFile(std::string_view path) {
  const FileDescriptor file(OpenForReading(std::string(path)));
  if (file.Get() < 0) {
    RaiseSystemError(errno);
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) {
    RaiseSystemError(errno);
  }
  // Linux opens a directory for reading; only the read would fail, so ask first.
  if (S_ISDIR(status.st_mode)) {
    RaiseSystemError(EISDIR);
  }
  FileContents contents;
  contents.permissions = status.st_mode & 0777;
  if (const int error = ReadAllBytes(file.Get(), ExpectedSize(status), contents.bytes);
      error != 0) {
    RaiseSystemError(error);
  }
  return contents;
}

}  // namespace chapmark::platform
