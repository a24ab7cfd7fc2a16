#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/whole_file_buffer.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// One call reads at most this much: a DWORD cannot count a larger piece.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// The size the file open as `handle` reports; 0 for a pipe, which cannot tell.
std::uint64_t ExpectedSize(HANDLE handle) {
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
      size.QuadPart <= 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

// Reads what `handle` holds into `buffer`. Returns 0 or the Windows error code.
DWORD ReadAllBytes(HANDLE handle, WholeFileBuffer& buffer) {
  for (;;) {
    const std::span<char> room = buffer.Room();
    DWORD count = 0;
    if (!::ReadFile(handle, room.data(), static_cast<DWORD>(std::min(room.size(), kLargestRead)),
                    &count, nullptr)) {
      const DWORD error = GetLastError();
      // The writer of a pipe closing its end is the pipe's end of file.
      if (error != ERROR_BROKEN_PIPE) {
        return error;
      }
      count = 0;
    }
    if (count == 0) {
      return 0;
    }
    buffer.Took(count);
  }
}

// Reads the open file `handle` whole; the error of a file too large names it `reportedName`.
FileContents ReadOpenFile(HANDLE handle, std::string reportedName) {
  WholeFileBuffer buffer(std::move(reportedName), ExpectedSize(handle));
  if (const DWORD error = ReadAllBytes(handle, buffer); error != 0) {
    RaiseWindowsError(error);
  }
  FileContents contents;
  contents.bytes = std::move(buffer).TakeBytes();
  return contents;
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
  return ReadOpenFile(file.Get(), AbsolutePath(path));
}

FileContents ReadStandardInput(std::string_view reportedName) {
  // ReadFile passes the bytes as they are: no C runtime stands between, to turn CR LF into LF
  // or to end the input at byte 26.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == INVALID_HANDLE_VALUE || input == nullptr) {
    RaiseWindowsError(ERROR_INVALID_HANDLE);
  }
  return ReadOpenFile(input, std::string(reportedName));
}

}  // namespace chapmark::platform
