#include "ownutils/shell_file_operation.h"

#include <set>
#include <string>

#include "ownutils/unique_file_name.h"
#include "platform/platform.h"

namespace chapmark::ownUtils {

std::int32_t ShellFileOperation(std::uint16_t functionCode, std::string_view source,
                                std::string_view target, std::uint16_t flags) {
  if (functionCode != kFoCopy) {
    return kShellOperationFailed;
  }
  // Names the copy found taken. Something that is no file to the existence test (a dangling
  // link) can still hold a name; remembering it keeps the search from offering it again.
  std::set<std::string, std::less<>> refused;
  const auto isTaken = [&refused](std::string_view path) {
    return refused.contains(path) || platform::FileExists(path);
  };
  std::string name(target);
  for (;;) {
    switch (platform::CopyFileExclusive(source, name)) {
      case platform::CopyResult::kCopied:
        return 0;
      case platform::CopyResult::kFailed:
        return kShellOperationFailed;
      case platform::CopyResult::kTargetTaken:
        if ((flags & kFofRenameOnCollision) == 0) {
          return kShellOperationFailed;
        }
        refused.insert(name);
        name = MakeUniqueFileName(target, isTaken);
        break;
    }
  }
}

}  // namespace chapmark::ownUtils
