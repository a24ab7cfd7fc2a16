#include <sys/stat.h>

#include <cerrno>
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

}  // namespace

std::optional<std::string> ReadFileContents(std::string_view path, bool missingIsNothing) {
  const FileDescriptor file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file.Get(), missingIsNothing)) {
    return std::nullopt;
  }
  std::string contents;
  if (const int error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseSystemError(error);
  }
  return contents;
}

bool ReadFileInPieces(std::string_view path, const ByteSink& take) {
  const FileDescriptor file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file.Get(), true)) {
    return false;
  }
  if (const int error = ReadPieces(file.Get(), take); error != 0) {
    RaiseSystemError(error);
  }
  return true;
}

}  // namespace chapmark::platform
