#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {

std::string AbsolutePath(std::string_view path) {
  const std::string name(path);
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameA(name.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) {
      RaiseWindowsError(GetLastError());
    }
    // The size it needs, its NUL included, when the buffer is too small.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length);
  }
}

bool FileExists(std::string_view path) {
  // The attributes of the one name given: unlike a directory search, "*" and "?" match
  // nothing here, they are part of the name (and no Windows file name holds them).
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint64_t FileSizeHint(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(std::string(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return 0;
  }
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

}  // namespace chapmark::platform
