#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/posix_io.h"
#include "platform/write_contents.h"

namespace chapmark::platform {
namespace {

// The file a write to `path` lands in: the target of a symbolic link, so that replacing the
// file keeps the link; `path` itself otherwise.
std::string ReplacedFile(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = realpath(path.c_str(), nullptr); resolved != nullptr) {
      std::string target(resolved);
      std::free(resolved);
      return target;
    }
  }
  return path;
}

}  // namespace

bool ReplaceFile(std::string_view path, const ContentWriter& writeContents) {
  const std::string target = ReplacedFile(std::string(path));
  struct stat status {};
  const bool exists = stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) {
    return false;
  }
  // rename(2) would replace a read-only file all the same; its protection must hold.
  if (exists && (S_ISDIR(status.st_mode) || access(target.c_str(), W_OK) != 0)) {
    return false;
  }
  std::string temporaryName;
  FileDescriptor temporary(CreateTemporaryBeside(target, 0666, temporaryName));
  if (temporary.Get() < 0) {
    return false;
  }
  const int writeError = WriteContents(
      writeContents,
      [&temporary](std::string_view piece) { return WriteAllBytes(temporary.Get(), piece); },
      [&temporaryName] { unlink(temporaryName.c_str()); });
  bool written = writeError == 0 &&
                 (!exists || fchmod(temporary.Get(), status.st_mode & 07777) == 0) &&
                 temporary.Close() == 0;
  if (written && exists) {
    written = std::rename(temporaryName.c_str(), target.c_str()) == 0;
  } else if (written) {
    // A new file takes a free name only: whatever appeared there meanwhile, or was there
    // all along without being a file (a dangling link), stays as it is.
    written = PublishWithoutReplacing(temporaryName, target) == 0;
  }
  if (!written || !exists) {
    unlink(temporaryName.c_str());
  }
  return written;
}

}  // namespace chapmark::platform
