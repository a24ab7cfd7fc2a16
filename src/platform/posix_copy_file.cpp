#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_io.h"

namespace chapmark::platform {
namespace {

// What one call of copy_file_range(2) is asked for; it may copy less.
constexpr std::size_t kCopyChunk = std::size_t{1} << 30;

// Copies what `input` still holds to `output`; returns 0 or the error number. The kernel
// copies from file to file, as cp does, so a project of many megabytes never passes through
// this process's memory. Where it cannot (another file system, an older kernel, a file that
// shows it no data), the bytes go through memory after all.
int CopyContents(int input, int output) {
#ifdef __linux__
  bool copiedAny = false;
  for (;;) {
    const ssize_t count = copy_file_range(input, nullptr, output, nullptr, kCopyChunk, 0);
    if (count > 0) {
      copiedAny = true;
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (copiedAny) {
      return count == 0 ? 0 : errno;
    } else {
      break;
    }
  }
#endif
  std::string contents;
  if (const int error = ReadAllBytes(input, contents); error != 0) {
    return error;
  }
  return WriteAllBytes(output, contents);
}

}  // namespace

CopyResult CopyFileExclusive(std::string_view source, std::string_view target) {
  FileDescriptor input(OpenForReading(std::string(source)));
  struct stat status {};
  // Only a regular file has an end to copy up to; a directory or a device is no project.
  if (input.Get() < 0 || fstat(input.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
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
  if (CopyContents(input.Get(), output.Get()) == 0 &&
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
