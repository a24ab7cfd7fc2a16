/*
 * Refuses a missing source, then derives a free ".wbp" name and leaves the copying to
 * `ShellFileOperation`.
 */
#include "ownutils/copy_project_file.h"

#include "ownutils/path_names.h"
#include "ownutils/shell_file_operation.h"
#include "ownutils/unique_file_name.h"
#include "platform/platform.h"

namespace chapmark::ownUtils {

std::int32_t CopyProjectFile(std::string_view source, std::string_view target) {
  if (!platform::FileExists(source)) {
    return -1;
  }
  const std::string copy =
      MakeUniqueFileName(ChangeFileExt(platform::AbsolutePath(target), ".wbp"));
  // The name can be taken between the search above and the copy; the flag then moves the copy on
  // to another.
  return ShellFileOperation(kFoCopy, source, copy, kFofRenameOnCollision);
}

}  // namespace chapmark::ownUtils
