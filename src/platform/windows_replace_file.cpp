/*
 * Replaces a file by writing the new contents to a temporary file in the same directory and
 * renaming that over the target, which keeps its old contents until the rename. System errors come
 * back as false, while an exception from the content writer passes through to the caller.
 */
#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"
#include "platform/write_contents.h"

namespace chapmark::platform {

bool ReplaceFile(std::string_view path, const ContentWriter& writeContents) {
  const std::string target(path);
  const DWORD attributes = GetFileAttributesA(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // Only ERROR_FILE_NOT_FOUND lets a new file be made; a missing directory gives
  // ERROR_PATH_NOT_FOUND and stops here.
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
  const DWORD writeError = WriteContents(
      writeContents,
      [&temporary](std::string_view piece) { return WriteAllBytes(temporary.Get(), piece); },
      [&temporary, &temporaryName] {
        static_cast<void>(temporary.Close());
        DeleteTemporary(temporaryName);
      });
  // The handle is closed before the rename because it was opened without delete sharing, and the
  // old attributes are set beforehand so that the file arrives with them.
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
