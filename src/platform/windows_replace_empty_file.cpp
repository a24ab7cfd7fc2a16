#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// 0 when `path` holds an empty file, itself and not a link to one; otherwise
// ERROR_FILE_EXISTS, or the error code of looking.
DWORD HoldsEmptyFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
    return GetLastError();
  }
  const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  return (data.dwFileAttributes & notAFile) == 0 && data.nFileSizeHigh == 0 &&
                 data.nFileSizeLow == 0
             ? 0
             : ERROR_FILE_EXISTS;
}

}  // namespace

void ReplaceEmptyFile(std::string_view path, std::string_view bytes) {
  const std::string target(path);
  std::string temporaryName;
  if (const DWORD error = WriteTemporaryBeside(target, bytes, temporaryName); error != 0) {
    RaiseWindowsError(error);
  }
  // Checked at the last moment: whatever was put at `target` meanwhile stays.
  DWORD error = HoldsEmptyFile(target);
  if (error == 0 && !MoveFileExA(temporaryName.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != 0) {
    DeleteTemporary(temporaryName);
    RaiseWindowsError(error);
  }
}

}  // namespace chapmark::platform
