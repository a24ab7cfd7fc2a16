#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "errors/in_out_error_code.h"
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

 private:
  HANDLE handle_;
};

/// The program's I/O error code of the Windows error code `error`, which is one as it is.
InOutErrorCode WindowsErrorCode(DWORD error);

/// Raises `EInOutError` with the Windows error code `error`.
[[noreturn]] void RaiseWindowsError(DWORD error,
                                    std::source_location where = std::source_location::current());

/// Writes all of `bytes` to `handle`, however many calls it takes; returns 0 or the Windows
/// error code.
DWORD WriteAllBytes(HANDLE handle, std::string_view bytes) noexcept;

/// Makes a new file that holds `bytes` in the directory of `target`, under a name of its own
/// that it sets `name` to, and closes it. Returns 0 or the Windows error code; after a
/// failure no such file is left.
DWORD WriteTemporaryBeside(std::string_view target, std::string_view bytes, std::string& name);

/// Removes the temporary file `path`; a failure is ignored (the file no longer matters).
void DeleteTemporary(const std::string& path) noexcept;

/// The full path of the program's own module.
std::string OwnModulePath();

/// True when `path` names a directory.
bool IsDirectory(const std::string& path) noexcept;

}  // namespace chapmark::platform
