#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// How much room a read gets at least once the expected size is used up: a pipe or a growing
// file is then read in few calls.
constexpr std::size_t kLeastGrowth = std::size_t{64} << 10;

// One call reads at most this much: a DWORD cannot count a larger piece.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// The size the file open as `handle` reports, as room to read it into; 0 for a pipe, which
// cannot tell.
std::size_t ExpectedSize(HANDLE handle) {
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
      size.QuadPart <= 0) {
    return 0;
  }
  // One byte less than the most a string can hold, for the read that finds the end; asking
  // for more room than there is then fails as running out of memory does.
  return static_cast<std::size_t>(std::min<unsigned long long>(
      static_cast<unsigned long long>(size.QuadPart), std::string().max_size() - 1));
}

// Reads what `handle` holds into `bytes`, which starts with room for the expected size and one
// byte more: the first read then takes the whole file and the second finds its end without
// more room. Returns 0 or the Windows error code.
DWORD ReadAllBytes(HANDLE handle, std::string& bytes) {
  bytes.resize(ExpectedSize(handle) + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == bytes.size()) {
      bytes.resize(std::max(bytes.size() * 2, kLeastGrowth));
    }
    const auto room = static_cast<DWORD>(std::min(bytes.size() - length, kLargestRead));
    DWORD count = 0;
    if (!::ReadFile(handle, bytes.data() + length, room, &count, nullptr)) {
      const DWORD error = GetLastError();
      // The writer of a pipe closing its end is the pipe's end of file.
      if (error != ERROR_BROKEN_PIPE) {
        return error;
      }
      count = 0;
    }
    if (count == 0) {
      bytes.resize(length);
      return 0;
    }
    length += count;
  }
}

}  // namespace

FileContents ReadWholeFile(std::string_view path) {
  // Shared with readers only, as the program has always opened its files. A directory cannot
  // be opened this way: Windows answers "access denied".
  const FileHandle file(CreateFileA(std::string(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsOpen()) {
    RaiseWindowsError(GetLastError());
  }
  FileContents contents;
  if (const DWORD error = ReadAllBytes(file.Get(), contents.bytes); error != 0) {
    RaiseWindowsError(error);
  }
  return contents;
}

}  // namespace chapmark::platform
