#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"
#include "platform/read_file_contents.h"

namespace chapmark::platform {

std::optional<std::string> ReadFileContents(std::string_view path, bool missingIsNothing) {
  FileDescriptor file(OpenForReading(std::string(path)));
  if (file.Get() < 0) {
    if (errno == ENOENT && missingIsNothing) {
      return std::nullopt;
    }
    RaiseSystemError(errno);
  }
  // Linux opens a directory for reading; only the read would fail, so ask first.
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) {
    RaiseSystemError(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    RaiseSystemError(EISDIR);
  }
  std::string contents;
  if (const int error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseSystemError(error);
  }
  return contents;
}

}  // namespace chapmark::platform
