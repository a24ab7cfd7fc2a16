#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"
#include "platform/whole_file_buffer.h"

namespace chapmark::platform {
namespace {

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

// The size a regular file reports; 0 for a pipe or a device, which cannot tell.
std::uint64_t ExpectedSize(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size)
                                                       : 0;
}

// Reads what `fd` holds into `buffer`. Returns 0 or the error number.
int ReadAllBytes(int fd, WholeFileBuffer& buffer) {
  for (;;) {
    const std::span<char> room = buffer.Room();
    const ssize_t count = read(fd, room.data(), room.size());
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (count == 0) {
      return 0;
    }
    buffer.Took(static_cast<std::size_t>(count));
  }
}

// Reads the open file `fd` whole; the error of a file too large names it `reportedName`.
FileContents ReadOpenFile(int fd, std::string reportedName) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    RaiseSystemError(errno);
  }
  // Linux opens a directory for reading; only the read would fail, so ask first.
  if (S_ISDIR(status.st_mode)) {
    RaiseSystemError(EISDIR);
  }
  WholeFileBuffer buffer(std::move(reportedName), ExpectedSize(status));
  if (const int error = ReadAllBytes(fd, buffer); error != 0) {
    RaiseSystemError(error);
  }
  return FileContents{std::move(buffer).TakeBytes(), status.st_mode & 0777};
}

}  // namespace

FileContents ReadWholeFile(std::string_view path) {
  const FileDescriptor file(OpenForReading(std::string(path)));
  if (file.Get() < 0) {
    RaiseSystemError(errno);
  }
  return ReadOpenFile(file.Get(), AbsolutePath(path));
}

FileContents ReadStandardInput(std::string_view reportedName) {
  return ReadOpenFile(STDIN_FILENO, std::string(reportedName));
}

}  // namespace chapmark::platform
