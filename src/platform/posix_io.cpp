#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace chapmark::platform {

FileDescriptor::~FileDescriptor() {
  Close();
}

int FileDescriptor::Close() noexcept {
  if (fd_ < 0) {
    return 0;
  }
  // The descriptor is gone after close(2) even when it fails, so it is never closed twice.
  const int fd = std::exchange(fd_, -1);
  return close(fd) == 0 ? 0 : errno;
}

void FileDescriptor::Reset(int fd) noexcept {
  Close();
  fd_ = fd;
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

}  // namespace chapmark::platform
