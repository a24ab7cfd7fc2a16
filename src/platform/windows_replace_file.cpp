#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {

bool ReplaceFile(std::string_view path, const ContentWriter& writeContents) {
  const std::string target(path);
  const DWORD attributes = GetFileAttributesA(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
    return false;
  }
  // A rename could take the place of a read-only file; its protection must hold.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return false;
  }
  std::string temporaryName;
  FileHandle temporary(CreateTemporaryBeside(target, temporaryName));
  if (!temporary.IsOpen()) {
    return false;
  }
  // After the first failed write the rest of the pieces go nowhere; the failure stands.
  DWORD writeError = 0;
  try {
    writeContents([&temporary, &writeError](std::string_view piece) {
      if (writeError == 0) {
        writeError = WriteAllBytes(temporary.Get(), piece);
      }
    });
  } catch (...) {
    // The contents could not be made (out of memory): the old file stays, and nothing else.
    static_cast<void>(temporary.Close());
    DeleteTemporary(temporaryName);
    throw;
  }
  const bool written = writeError == 0 && temporary.Close() == 0 &&
                       (!exists || SetFileAttributesA(temporaryName.c_str(), attributes)) &&
                       MoveFileExA(temporaryName.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) {
    DeleteTemporary(temporaryName);
  }
  return written;
}

}  // namespace chapmark::platform
