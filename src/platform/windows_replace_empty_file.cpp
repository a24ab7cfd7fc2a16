#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// Whether `path` holds an empty file, itself and not a link to one: 0 when it does,
// ERROR_FILE_EXISTS when it holds something else, or the error code of looking (a missing
// file among them).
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

// Whether the Windows error `error` of looking at a name says it holds no empty file.
bool IsNoLongerThere(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_FILE_NOT_FOUND;
}

}  // namespace

// Windows tells the empty file by its name: whatever empty file holds it is taken for the one
// this run made.
bool ReplaceEmptyFile(const EmptyFile& file, std::string_view bytes) {
  const std::string& target = file.Path();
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
  if (error == 0) {
    return true;
  }
  DeleteTemporary(temporaryName);
  if (IsNoLongerThere(error)) {
    return false;
  }
  RaiseWindowsError(error);
}

}  // namespace chapmark::platform
