#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"

namespace chapmark::platform {

std::string AbsolutePath(std::string_view path) {
  const std::string name(path);
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameA(name.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) {
      return name;
    }
    // The size it needs, its NUL included, when the buffer is too small.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length);
  }
}

std::string WorkingPath(std::string_view path) {
  return AbsolutePath(path);
}

FileExistence TestFileExistence(std::string_view path) {
  // The attributes of the one name given: unlike a directory search, "*" and "?" match
  // nothing here, they are part of the name (and no Windows file name holds them). They are
  // a link's own, so a link that leads nowhere counts, and a link to a directory does not.
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return FileExistence{
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0,
      std::nullopt};
}

}  // namespace chapmark::platform
