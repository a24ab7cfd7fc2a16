#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "platform/platform.h"
#include "platform/read_file_contents.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

namespace chapmark::platform {
namespace {

// Whether `file`, just opened for reading, is a file to read: false when no file exists
// there and `missingIsNothing` is set; raises for every other failure. A directory cannot be
// opened this way: Windows answers with "access denied".
bool IsOpenFile(const FileHandle& file, bool missingIsNothing) {
  if (file.IsOpen()) {
    return true;
  }
  const DWORD error = GetLastError();
  // A missing directory on the way means no file there just as a missing file does.
  if (missingIsNothing && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
    return false;
  }
  RaiseWindowsError(error);
}

class HandleInputFile final : public InputFile {
 public:
  explicit HandleInputFile(HANDLE handle) noexcept : file_(handle) {}

  std::size_t Read(std::span<char> buffer) override {
    DWORD count = 0;
    // One call reads at most what a DWORD counts.
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    if (!::ReadFile(file_.Get(), buffer.data(), wanted, &count, nullptr)) {
      const DWORD error = GetLastError();
      // The writer of a pipe closing its end is the pipe's end of file.
      if (error == ERROR_BROKEN_PIPE) {
        return 0;
      }
      RaiseWindowsError(error);
    }
    return count;
  }

 private:
  FileHandle file_;
};

}  // namespace

std::optional<std::string> ReadFileContents(std::string_view path) {
  const FileHandle file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file, true)) {
    return std::nullopt;
  }
  std::string contents;
  if (const DWORD error = ReadAllBytes(file.Get(), contents); error != 0) {
    RaiseWindowsError(error);
  }
  return contents;
}

std::unique_ptr<InputFile> OpenFileToRead(std::string_view path, bool missingIsNothing) {
  FileHandle file(OpenForReading(std::string(path)));
  if (!IsOpenFile(file, missingIsNothing)) {
    return nullptr;
  }
  // A new-expression allocates before it evaluates its arguments, so the handle changes hands
  // only once there is room for its new owner.
  return std::unique_ptr<InputFile>(new HandleInputFile(file.Release()));
}

}  // namespace chapmark::platform
