#include <string>

#include "platform/platform.h"
#include "platform/read_file_contents.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {

// A directory cannot be opened this way: Windows answers with "access denied".
std::optional<std::string> ReadFileContents(std::string_view path, bool missingIsNothing) {
  FileHandle file(OpenForReading(std::string(path)));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    // A missing directory on the way means no file there just as a missing file does.
    if (missingIsNothing && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
      return std::nullopt;
    }
    RaiseWindowsError(error);
  }
  std::string contents;
  if (const DWORD error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseWindowsError(error);
  }
  return contents;
}

}  // namespace chapmark::platform
