#include "platform/windows_io.h"

#include <algorithm>
#include <string>

#include "errors/error.h"
#include "platform/temporary_name.h"

namespace chapmark::platform {
namespace {

// One call writes at most this much: a DWORD cannot count a larger piece.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

// The separators the file system itself honours, "/" among them, so that a temporary file
// lands in the same directory as the file it stands for.
constexpr std::string_view kFileSystemSeparators = "\\/:";

// Creates a new, empty file in the directory of `target` under a name of its own and sets
// `name`; returns its handle, open for writing, or `INVALID_HANDLE_VALUE` with the error code
// left for GetLastError.
HANDLE CreateTemporaryBeside(std::string_view target, std::string& name) {
  for (unsigned number = 0;; ++number) {
    name = TemporaryName(target, kFileSystemSeparators, GetCurrentProcessId(), number);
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

}  // namespace

FileHandle::~FileHandle() {
  Close();
}

DWORD FileHandle::Close() noexcept {
  if (!IsOpen()) {
    return 0;
  }
  // The handle is gone after CloseHandle even when it fails, so it is never closed twice.
  const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
  return CloseHandle(handle) ? 0 : GetLastError();
}

InOutErrorCode WindowsErrorCode(DWORD error) {
  return InOutErrorCode::ProgramCode(static_cast<int>(error));
}

void RaiseWindowsError(DWORD error, std::source_location where) {
  RaiseInOutError(WindowsErrorCode(error), where);
}

DWORD WriteAllBytes(HANDLE handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr)) {
      return GetLastError();
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD WriteTemporaryBeside(std::string_view target, std::string_view bytes, std::string& name) {
  FileHandle file(CreateTemporaryBeside(target, name));
  if (!file.IsOpen()) {
    return GetLastError();
  }
  DWORD error = WriteAllBytes(file.Get(), bytes);
  // Closed also after a failed write, since an open file cannot be deleted.
  if (const DWORD closeError = file.Close(); error == 0) {
    error = closeError;
  }
  if (error != 0) {
    DeleteTemporary(name);
  }
  return error;
}

void DeleteTemporary(const std::string& path) noexcept {
  DeleteFileA(path.c_str());
}

bool IsDirectory(const std::string& path) noexcept {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace chapmark::platform
