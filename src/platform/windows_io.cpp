#include "platform/windows_io.h"

#include <algorithm>
#include <string>

#include "errors/error.h"

namespace chapmark::platform {
namespace {

// One call reads or writes at most this much: a DWORD cannot count a larger piece, and large
// pieces keep the number of calls small for inputs of tens of megabytes.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// The separators the file system itself honours, "/" among them, so that a temporary file
// lands in the same directory as the file it stands for.
constexpr std::string_view kFileSystemSeparators = "\\/:";

}  // namespace

FileHandle::~FileHandle() {
  Close();
}

DWORD FileHandle::Close() noexcept {
  if (!IsOpen()) {
    return 0;
  }
  // The handle is gone after CloseHandle even when it fails, so it is never closed twice.
  const HANDLE handle = handle_;
  handle_ = INVALID_HANDLE_VALUE;
  return CloseHandle(handle) ? 0 : GetLastError();
}

void RaiseWindowsError(DWORD error, std::source_location where) {
  RaiseInOutError(static_cast<int>(error), where);
}

DWORD WriteAllBytes(HANDLE handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kChunk));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr)) {
      return GetLastError();
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD ReadAllBytes(HANDLE handle, std::string& contents) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
    // Room for the whole file and the read that finds its end: no reallocation on the way.
    contents.reserve(contents.size() + static_cast<std::size_t>(size.QuadPart) + kChunk);
  }
  std::size_t length = contents.size();
  for (;;) {
    contents.resize(length + kChunk);
    DWORD count = 0;
    if (!::ReadFile(handle, contents.data() + length, static_cast<DWORD>(kChunk), &count,
                    nullptr)) {
      const DWORD error = GetLastError();
      contents.resize(length);
      // The writer of a pipe closing its end is the pipe's end of file.
      return error == ERROR_BROKEN_PIPE ? 0 : error;
    }
    if (count == 0) {
      contents.resize(length);
      return 0;
    }
    length += count;
  }
}

HANDLE OpenForReading(const std::string& path) noexcept {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

HANDLE CreateTemporaryBeside(std::string_view target, std::string& name) {
  const std::size_t separator = target.find_last_of(kFileSystemSeparators);
  const std::string directory(
      target.substr(0, separator == std::string_view::npos ? 0 : separator + 1));
  const std::string prefix = directory + ".chapmark-" + std::to_string(GetCurrentProcessId()) + "-";
  for (unsigned attempt = 0;; ++attempt) {
    name = prefix + std::to_string(attempt) + ".tmp";
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      return handle;
    }
    if (const DWORD error = GetLastError();
        error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return INVALID_HANDLE_VALUE;
    }
  }
}

void DeleteTemporary(const std::string& path) noexcept {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

}  // namespace chapmark::platform
