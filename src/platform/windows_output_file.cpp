/*
 * Creates a file under a name that must be free and writes to it through a move-only owner.
 * CreateNewFile hands the open handle, cast to an integer, to an OutputFile; Write and Close cast
 * it back and raise failures as I/O errors. Closing goes through a short-lived FileHandle, and the
 * destructor ignores an error from it.
 */
#include <string>

#include "errors/error.h"
#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

const std::intptr_t kNoFile = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

HANDLE Handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = kNoFile;
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // Holds the previous handle until the end of this block, so it is closed after the new one is
    // stored; an error from that close is lost.
    FileHandle old(Handle(handle_));
    handle_ = other.handle_;
    other.handle_ = kNoFile;
  }
  return *this;
}

OutputFile::~OutputFile() {
  FileHandle closing(Handle(handle_));
}

void OutputFile::Write(std::string_view bytes) {
  if (handle_ == kNoFile) {
    RaiseInOutError(kFileNotOpen);
  }
  if (const DWORD error = WriteAllBytes(Handle(handle_), bytes); error != 0) {
    RaiseWindowsError(error);
  }
}

void OutputFile::Close() {
  if (handle_ == kNoFile) {
    RaiseInOutError(kFileNotOpen);
  }
  FileHandle closing(Handle(handle_));
  // Cleared before the close can raise, so that the destructor does not close the same handle a
  // second time.
  handle_ = kNoFile;
  if (const DWORD error = closing.Close(); error != 0) {
    RaiseWindowsError(error);
  }
}

std::optional<OutputFile> CreateNewFile(std::string_view path) {
  const std::string name(path);
  const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    return OutputFile(reinterpret_cast<std::intptr_t>(handle));
  }
  // Saved at once, because the attribute query in IsDirectory can overwrite the thread's last
  // error.
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
    RaiseWindowsError(error);
  }
  // A directory does not take a file's name; a file just cannot be created there.
  if (IsDirectory(name)) {
    RaiseWindowsError(ERROR_ACCESS_DENIED);
  }
  return std::nullopt;
}

}  // namespace chapmark::platform
