#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_temporary_file.h"

namespace chapmark::platform {
namespace {

// Whether `status`, as lstat(2) gives it, shows an empty regular file (a link to one is none).
bool IsEmptyFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size == 0;
}

// 0 when `path` still names the empty file that `before` describes; otherwise EEXIST, or the
// error number of looking.
int StillTheEmptyFile(const std::string& path, const struct stat& before) {
  struct stat now {};
  if (lstat(path.c_str(), &now) != 0) {
    return errno;
  }
  return IsEmptyFile(now) && now.st_dev == before.st_dev && now.st_ino == before.st_ino ? 0
                                                                                        : EEXIST;
}

// Writes `bytes` to a temporary file beside `target` with the bits of the empty file there
// and renames it over that file; returns 0 or the error number. The temporary file is gone
// again unless it took the name.
int Replace(TemporaryKind kind, const std::string& target, std::string_view bytes) {
  struct stat before {};
  if (lstat(target.c_str(), &before) != 0) {
    return errno;
  }
  if (!IsEmptyFile(before)) {
    return EEXIST;
  }
  TemporaryFile temporary(target);
  if (const int error = temporary.Create(kind); error != 0) {
    return error;
  }
  if (const int error = temporary.Write(bytes); error != 0) {
    return error;
  }
  if (const int error = temporary.SetPermissions(before.st_mode & 0777); error != 0) {
    return error;
  }
  // The hidden name comes last and the check after it, right before the rename: whatever was
  // put at `target` meanwhile stays, and a run killed in between leaves a name behind only
  // for the time of these calls.
  if (const int error = temporary.TakeHiddenName(); error != 0) {
    return error;
  }
  if (const int error = StillTheEmptyFile(target, before); error != 0) {
    return error;
  }
  return temporary.RenameOverTarget();
}

}  // namespace

void ReplaceEmptyFileThrough(TemporaryKind kind, std::string_view path, std::string_view bytes) {
  if (const int error = Replace(kind, std::string(path), bytes); error != 0) {
    RaiseSystemError(error);
  }
}

void ReplaceEmptyFile(std::string_view path, std::string_view bytes) {
  ReplaceEmptyFileThrough(TemporaryKind::kUnnamed, path, bytes);
}

}  // namespace chapmark::platform
