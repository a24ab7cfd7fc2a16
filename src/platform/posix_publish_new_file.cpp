#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_temporary_file.h"

namespace chapmark::platform {
namespace {

// Writes `bytes` to a temporary file beside `target` and gives it that name; returns 0 or
// the error number. The temporary file is gone again unless it took the name.
int Publish(TemporaryKind kind, const std::string& target, std::string_view bytes,
            std::optional<std::uint32_t> permissions) {
  TemporaryFile temporary(target);
  if (const int error = temporary.Create(kind); error != 0) {
    return error;
  }
  if (const int error = temporary.Write(bytes); error != 0) {
    return error;
  }
  // The new file is the user's to go on editing, even when the one it was made from was
  // read-only.
  if (permissions.has_value()) {
    if (const int error =
            temporary.SetPermissions(static_cast<mode_t>(*permissions & 0777) | S_IWUSR);
        error != 0) {
      return error;
    }
  }
  return temporary.LinkAsTarget();
}

bool HoldsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool PublishNewFileThrough(TemporaryKind kind, std::string_view path, std::string_view bytes,
                           std::optional<std::uint32_t> permissions) {
  const std::string target(path);
  const int error = Publish(kind, target, bytes, permissions);
  if (error == EEXIST) {
    // A directory does not take a file's name; a file just cannot be made there.
    if (HoldsDirectory(target)) {
      RaiseSystemError(EISDIR);
    }
    return false;
  }
  if (error != 0) {
    RaiseSystemError(error);
  }
  return true;
}

bool PublishNewFile(std::string_view path, std::string_view bytes,
                    std::optional<std::uint32_t> permissions) {
  return PublishNewFileThrough(TemporaryKind::kUnnamed, path, bytes, permissions);
}

}  // namespace chapmark::platform
