#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_temporary_file.h"

namespace chapmark::platform {

EmptyFile::~EmptyFile() {
  if (handle_ >= 0) {
    close(static_cast<int>(handle_));
  }
}

std::optional<EmptyFile> MakeEmptyFile(std::string_view path) {
  std::string target(path);
  // An empty file is whole from the start, so it needs no temporary one. O_EXCL takes no name
  // that anything holds, a link included, and follows none.
  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (!TookTheName(fd >= 0 ? 0 : errno, target)) {
    return std::nullopt;
  }
  return EmptyFile(std::move(target), fd);
}

}  // namespace chapmark::platform
