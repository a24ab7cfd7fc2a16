#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_temporary_file.h"

namespace chapmark::platform {
namespace {

// What a step answers when the name no longer holds the empty file; no error number.
constexpr int kNotThere = -1;

// 0 when `path` holds the empty file `made` (as its descriptor shows it): the same file, still
// a regular one and empty. kNotThere when it holds anything else or nothing; otherwise the
// error number of looking.
int Holds(const std::string& path, const struct stat& made) {
  struct stat now {};
  if (lstat(path.c_str(), &now) != 0) {
    return errno == ENOENT ? kNotThere : errno;
  }
  return S_ISREG(now.st_mode) && now.st_size == 0 && now.st_dev == made.st_dev &&
                 now.st_ino == made.st_ino
             ? 0
             : kNotThere;
}

// After `temporary` exchanged names with its target: what came out, now under the hidden
// name, goes if it is the empty file `made`, and is put back otherwise.
int SettleExchange(TemporaryFile& temporary, const struct stat& made) {
  const int found = Holds(temporary.Name(), made);
  if (found == 0) {
    return temporary.RemoveName();
  }
  if (const int error = temporary.ExchangeWithTarget(); error != 0) {
    // What came out still holds the hidden name, and it is not this run's to remove.
    temporary.KeepName();
    return error;
  }
  return found;
}

// Writes `bytes` to a temporary file beside the empty file `file` with its permission bits and
// puts it in place of that file; returns 0, kNotThere, or the error number. The temporary
// file is gone again unless it took the name.
int Replace(const NamingSupport& naming, const EmptyFile& file, std::string_view bytes) {
  struct stat made {};
  if (fstat(static_cast<int>(file.Handle()), &made) != 0) {
    return errno;
  }
  // Written to or removed meanwhile, as its descriptor tells without a look at the name.
  if (made.st_size != 0 || made.st_nlink == 0) {
    return kNotThere;
  }
  TemporaryFile temporary(file.Path(), naming);
  const mode_t permissions = made.st_mode & 0777;
  if (const int error = temporary.Create(permissions); error != 0) {
    return error;
  }
  if (const int error = temporary.Write(bytes); error != 0) {
    return error;
  }
  if (const int error = temporary.SetPermissions(permissions); error != 0) {
    return error;
  }
  // Linux renames no file without a name, so the complete file takes a hidden name for the few
  // calls from here until the exchange has settled: a run killed in between leaves it, or the
  // empty file that came out, under that name.
  if (const int error = temporary.TakeHiddenName(); error != 0) {
    return error;
  }
  // Exchanged, not renamed over: whatever was put at the name meanwhile comes out whole and is
  // put back, where a check before a rename would leave a moment to replace it unseen.
  const int exchanged = temporary.ExchangeWithTarget();
  if (exchanged == 0) {
    return SettleExchange(temporary, made);
  }
  if (exchanged != EINVAL && exchanged != ENOSYS) {
    return exchanged == ENOENT ? kNotThere : exchanged;
  }
  // A file system or kernel that cannot exchange two names: the check comes right before the
  // rename, as close as it gets.
  if (const int found = Holds(file.Path(), made); found != 0) {
    return found;
  }
  return temporary.RenameOverTarget();
}

}  // namespace

bool ReplaceEmptyFileThrough(const NamingSupport& naming, const EmptyFile& file,
                             std::string_view bytes) {
  const int error = Replace(naming, file, bytes);
  if (error == kNotThere) {
    return false;
  }
  if (error != 0) {
    RaiseSystemError(error);
  }
  return true;
}

bool ReplaceEmptyFile(const EmptyFile& file, std::string_view bytes) {
  return ReplaceEmptyFileThrough(SystemNaming(), file, bytes);
}

}  // namespace chapmark::platform
