#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <span>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"
#include "platform/read_file_contents.h"

namespace chapmark::platform {
namespace {

// Whether `fd`, just opened for reading, is a file to read: false when no file exists there
// and `missingIsNothing` is set; raises for every other failure.
bool IsOpenFile(int fd, bool missingIsNothing) {
  if (fd < 0) {
    if (errno == ENOENT && missingIsNothing) {
      return false;
    }
    RaiseSystemError(errno);
  }
  // Linux opens a directory for reading; only the read would fail, so ask first.
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    RaiseSystemError(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    RaiseSystemError(EISDIR);
  }
  return true;
}

class DescriptorInputFile final : public InputFile {
 public:
  explicit DescriptorInputFile(int fd) noexcept : file_(fd) {}

  std::size_t Read(std::span<char> buffer) override {
    for (;;) {
      const ssize_t count = read(file_.Get(), buffer.data(), buffer.size());
      if (count >= 0) {
        return static_cast<std::size_t>(count);
      }
      if (errno != EINTR) {
        RaiseSystemError(errno);
      }
    }
  }

 private:
  FileDescriptor file_;
};

}  // namespace

std::optional<std::string> ReadFileContents(std::string_view path) {
  const FileDescriptor file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file.Get(), true)) {
    return std::nullopt;
  }
  std::string contents;
  if (const int error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseSystemError(error);
  }
  return contents;
}

std::unique_ptr<InputFile> OpenFileToRead(std::string_view path, bool missingIsNothing) {
  FileDescriptor file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file.Get(), missingIsNothing)) {
    return nullptr;
  }
  // A new-expression allocates before it evaluates its arguments, so the descriptor changes
  // hands only once there is room for its new owner.
  return std::unique_ptr<InputFile>(new DescriptorInputFile(file.Release()));
}

}  // namespace chapmark::platform
