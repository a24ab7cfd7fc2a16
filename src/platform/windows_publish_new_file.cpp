#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {

// Windows keeps no permission bits, and the temporary file has no read-only attribute to
// pass on, so `permissions` has nothing to do here.
bool PublishNewFile(std::string_view path, std::string_view bytes,
                    std::optional<std::uint32_t> /*permissions*/) {
  const std::string target(path);
  std::string temporaryName;
  if (const DWORD error = WriteTemporaryBeside(target, bytes, temporaryName); error != 0) {
    RaiseWindowsError(error);
  }
  // Without MOVEFILE_REPLACE_EXISTING the rename refuses every name that something holds.
  if (MoveFileExA(temporaryName.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  DeleteTemporary(temporaryName);
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
    RaiseWindowsError(error);
  }
  // A directory does not take a file's name; a file just cannot be made there.
  if (IsDirectory(target)) {
    RaiseWindowsError(ERROR_ACCESS_DENIED);
  }
  return false;
}

}  // namespace chapmark::platform
