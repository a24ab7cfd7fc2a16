#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_temporary_file.h"

namespace chapmark::platform {
namespace {

// Writes `bytes` to a temporary file beside `target` and gives it that name; returns 0 or the
// error number. The temporary file is gone again unless it took the name.
int Publish(const NamingSupport& naming, const std::string& target, std::string_view bytes,
            std::optional<std::uint32_t> permissions) {
  TemporaryFile temporary(target, naming);
  // Read and write bits only: a project from a FAT stick or a network mount shows 0777, and
  // its copy is no program. The umask applies, as to every new file.
  const mode_t mode =
      permissions.has_value() ? static_cast<mode_t>(*permissions & 0666) | S_IWUSR : 0666;
  if (const int error = temporary.Create(mode); error != 0) {
    return error;
  }
  // The new file is the user's to go on editing, even when the one it was made from was
  // read-only or the umask takes the owner's write permission.
  if (permissions.has_value()) {
    if (const int error = temporary.AddOwnerWrite(); error != 0) {
      return error;
    }
  }
  if (const int error = temporary.Write(bytes); error != 0) {
    return error;
  }
  return temporary.LinkAsTarget();
}

bool HoldsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool TookTheName(int error, const std::string& target) {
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

bool PublishNewFileThrough(const NamingSupport& naming, std::string_view path,
                           std::string_view bytes, std::optional<std::uint32_t> permissions) {
  const std::string target(path);
  return TookTheName(Publish(naming, target, bytes, permissions), target);
}

bool PublishNewFile(std::string_view path, std::string_view bytes,
                    std::optional<std::uint32_t> permissions) {
  return PublishNewFileThrough(SystemNaming(), path, bytes, permissions);
}

}  // namespace chapmark::platform
