#pragma once

#include <string>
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
  /// Gives up the descriptor, which the caller then owns, and returns it.
  int Release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

/// Writes all of `bytes` to `fd`, retrying interrupted and partial writes; returns 0 or the
/// error number.
int WriteAllBytes(int fd, std::string_view bytes) noexcept;

/// Appends everything `fd` still holds to `contents`; returns 0 or the error number.
int ReadAllBytes(int fd, std::string& contents);

/// Creates a new file beside `target` (in its directory) under a name of its own, for
/// writing, with the permission bits `mode` less the umask. Returns the descriptor and sets
/// `name`, or returns -1 with errno set.
int CreateTemporaryBeside(std::string_view target, unsigned mode, std::string& name);

/// Gives the complete file `temporaryName` the name `target` as well, unless something
/// already takes that name (a file, a directory, a link, dangling or not): nothing is ever
/// replaced. Returns 0, EEXIST for a taken name, or another error number.
int PublishWithoutReplacing(const std::string& temporaryName, const std::string& target) noexcept;

/// Opens `path` for reading without waiting for a writer when it is a FIFO; the descriptor
/// then blocks as usual. Returns the descriptor or -1 with errno set.
int OpenForReading(const std::string& path) noexcept;

}  // namespace chapmark::platform
