#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_io.h"

namespace chapmark::platform {
CopyResult CopyFileExclusive(std::string_view source, std::string_view target) {
  FileDescriptor input(OpenForReading(std::string(source)));
  struct stat status {};
  // Only a regular file has an end to copy up to; a directory or a device is no project.
  if (input.Get() < 0 || fstat(input.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return CopyResult::kFailed;
  }
  std::string contents;
  if (ReadAllBytes(input.Get(), contents) != 0) {
    return CopyResult::kFailed;
  }
  const std::string targetName(target);
  std::string temporaryName;
  FileDescriptor output(CreateTemporaryBeside(targetName, 0600, temporaryName));
  if (output.Get() < 0) {
    return CopyResult::kFailed;
  }
  // The copy is complete before it gets its name, so a run killed half-way leaves no part of
  // it under the target's name.
  CopyResult result = CopyResult::kFailed;
  if (WriteAllBytes(output.Get(), contents) == 0 &&
      fchmod(output.Get(), status.st_mode & 0777) == 0 && output.Close() == 0) {
    const int error = PublishWithoutReplacing(temporaryName, targetName);
    result = error == 0        ? CopyResult::kCopied
             : error == EEXIST ? CopyResult::kTargetTaken
                               : CopyResult::kFailed;
  }
  unlink(temporaryName.c_str());
  return result;
}

}  // namespace chapmark::platform
