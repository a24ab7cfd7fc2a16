#include <string>

#include "platform/platform.h"
#include "platform/read_file_contents.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// Whether `file`, just opened for reading, is a file to read: false when no file exists
// there and `missingIsNothing` is set; raises for every other failure. A directory cannot be
// opened this way: Windows answers with "access denied".
bool IsOpenFile(const FileHandle& file, bool missingIsNothing) {
  if (file.IsOpen()) {
    return true;
  }
  const DWORD error = GetLastError();
  // A missing directory on the way means no file there just as a missing file does.
  if (missingIsNothing && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
    return false;
  }
  RaiseWindowsError(error);
}

}  // namespace

std::optional<std::string> ReadFileContents(std::string_view path, bool missingIsNothing) {
  const FileHandle file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file, missingIsNothing)) {
    return std::nullopt;
  }
  std::string contents;
  if (const DWORD error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseWindowsError(error);
  }
  return contents;
}

bool ReadFileInPieces(std::string_view path, const ByteSink& take) {
  const FileHandle file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file, true)) {
    return false;
  }
  if (const DWORD error = ReadPieces(file.Get(), take); error != 0) {
    RaiseWindowsError(error);
  }
  return true;
}

}  // namespace chapmark::platform
