#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "platform/windows_api.h"

// Handle helpers shared by the Windows platform files. Windows error codes are the program's
// I/O error codes as they are: 2, 3, 4 and 5 mean what the program's texts say.
namespace chapmark::platform {

/// Owns an open file handle (or none) and closes it when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) noexcept : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  /// The handle, `INVALID_HANDLE_VALUE` when none is held.
  HANDLE Get() const noexcept { return handle_; }
  /// True when a handle is held.
  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  /// Closes the handle now; returns 0 or the Windows error code.
  DWORD Close() noexcept;
  /// Gives up the handle, which the caller then owns, and returns it.
  HANDLE Release() noexcept { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

/// Raises `EInOutError` with the Windows error code `error`.
[[noreturn]] void RaiseWindowsError(DWORD error,
                                    std::source_location where = std::source_location::current());

/// Writes all of `bytes` to `handle`, however many calls it takes; returns 0 or the Windows
/// error code.
DWORD WriteAllBytes(HANDLE handle, std::string_view bytes) noexcept;

/// Appends everything `handle` still holds to `contents`; returns 0 or the Windows error code.
DWORD ReadAllBytes(HANDLE handle, std::string& contents);

/// Opens the existing file `path` for reading, sharing it with readers only.
HANDLE OpenForReading(const std::string& path) noexcept;

/// Creates a new, empty file in the directory of `target` under a name of its own and sets
/// `name`; returns its handle, open for writing, or `INVALID_HANDLE_VALUE` with the error code
/// left for GetLastError.
HANDLE CreateTemporaryBeside(std::string_view target, std::string& name);

/// Removes the file `path` even when it is read-only; failures are ignored (it is a
/// temporary file that no longer matters).
void DeleteTemporary(const std::string& path) noexcept;

}  // namespace chapmark::platform
