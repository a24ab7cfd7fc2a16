#pragma once

#include <string_view>
#include <utility>

// File-descriptor helpers shared by the POSIX platform files. They report failures as error
// numbers; the callers decide what a failure means.
namespace chapmark::platform {

/// Owns an open file descriptor (or none, -1) and closes it when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  /// The descriptor, -1 when none is held.
  int Get() const noexcept { return fd_; }
  /// Closes the descriptor now; returns 0 or the error number of close(2).
  int Close() noexcept;
  /// Takes `fd` in place of the descriptor held so far, which is closed.
  void Reset(int fd) noexcept;

 private:
  int fd_;
};

/// Writes all of `bytes` to `fd`, retrying interrupted and partial writes; returns 0 or the
/// error number.
int WriteAllBytes(int fd, std::string_view bytes) noexcept;

}  // namespace chapmark::platform
