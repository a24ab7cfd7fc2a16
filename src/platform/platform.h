#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the program needs of the operating system. One implementation per platform
// (posix.cpp, windows.cpp); nothing outside this folder includes a system header.
// Failures that end a run raise `EInOutError` with the platform's error code already
// mapped to the program's codes (2 not found, 3 bad name, 4 too many open files,
// 5 access denied, anything else its own number).
namespace chapmark::platform {

/// The characters that separate path components: "/" on POSIX, "\" and ":" on Windows.
std::string_view PathSeparators();

/// The absolute path of the running executable.
std::string ExecutablePath();

/// Hands the platform the arguments of `main`; called once, first thing at start-up.
void RememberProcessArguments(int argc, const char* const* argv);

/// The command-line parameters after the program name, in order, as the platform splits the
/// command line; empty parameters are kept (the argument vector drops them).
std::vector<std::string> CommandLineParameters();

/// The value of an environment variable; an absent variable reads as the empty text.
std::string EnvironmentVariable(std::string_view name);

/// The absolute form of `path` against the current directory, "." and ".." resolved as text,
/// links not followed; the file need not exist.
std::string AbsolutePath(std::string_view path);

/// True when something that is not a directory exists at `path` (a file, or a link to one).
bool FileExists(std::string_view path);

/// The size of the regular file at `path` (or the one a link there leads to) as it is now, to
/// make room for what it holds; 0 when there is none or its size cannot be told (a pipe). Only
/// a hint: the file may change before it is read.
std::uint64_t FileSizeHint(std::string_view path);

/// A file opened for writing; closed when it goes out of scope.
class OutputFile {
 public:
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Writes all of `bytes`; raises `EInOutError` on failure.
  void Write(std::string_view bytes);
  /// Closes the file; raises `EInOutError` on failure, 103 when it is not open.
  void Close();

 private:
  friend std::optional<OutputFile> CreateNewFile(std::string_view path);
  explicit OutputFile(std::intptr_t handle) noexcept : handle_(handle) {}
  std::intptr_t handle_;
};

/// Creates a new, empty file at `path`, never over an existing one. Returns nothing when a
/// file already takes the name; raises `EInOutError` for any other failure (a directory of
/// that name: 5).
std::optional<OutputFile> CreateNewFile(std::string_view path);

/// A file open for reading, read piece by piece; closed when it goes.
class InputFile {
 public:
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&&) = delete;
  InputFile& operator=(InputFile&&) = delete;
  virtual ~InputFile() = default;

  /// Reads the next bytes of the file into `buffer`, as many as come, up to its size; returns
  /// how many, 0 at the end of the file. Raises `EInOutError` when the read fails.
  virtual std::size_t Read(std::span<char> buffer) = 0;

 protected:
  InputFile() = default;
};

/// Opens the file at `path` for reading; raises `EInOutError` when it cannot be opened (a
/// directory included). A FIFO without a writer reads as empty.
std::unique_ptr<InputFile> OpenInputFile(std::string_view path);

/// The whole contents of the file at `path`, or nothing when no file exists there; raises
/// `EInOutError` when an existing file cannot be read.
std::optional<std::string> ReadFileIfPresent(std::string_view path);

/// Takes the bytes of a file piece by piece, in order.
using ByteSink = std::function<void(std::string_view)>;

/// Gives the new contents of a file to the sink it is handed, piece by piece.
using ContentWriter = std::function<void(const ByteSink&)>;

/// Gives `take` the bytes of the file at `path` in order, piece by piece, so that a large file
/// is never held whole. Returns false when no file exists there; raises `EInOutError` when an
/// existing file cannot be read, also after some pieces were taken.
bool ReadFileInPieces(std::string_view path, const ByteSink& take);

/// Replaces the contents of the file at `path` (or creates it) so that it holds either its
/// old bytes or all that `writeContents` gives, never a mix: the bytes go to a temporary file
/// beside it that is renamed into place, keeping the old file's permission bits. The contents
/// are written as they come, so a large file is never held twice. Returns false when the file
/// cannot be written (an existing file without write permission included).
bool ReplaceFile(std::string_view path, const ContentWriter& writeContents);

/// `ReplaceFile` with contents already in one piece.
inline bool ReplaceFile(std::string_view path, std::string_view bytes) {
  return ReplaceFile(path, [bytes](const ByteSink& write) { write(bytes); });
}

/// The outcome of `CopyFileExclusive`.
enum class CopyResult : std::uint8_t { kCopied, kTargetTaken, kFailed };

/// Copies the file `source` to `target` with its bytes and permission bits, never over an
/// existing file; the target appears complete or not at all.
CopyResult CopyFileExclusive(std::string_view source, std::string_view target);

/// True when standard output is a terminal.
bool StandardOutputIsTerminal();

/// Writes all of `bytes` to standard output or standard error; returns 0 or the I/O error code.
int WriteStandardOutput(std::string_view bytes);
int WriteStandardError(std::string_view bytes);

/// The fixed part of a version resource that the version text is formed from.
struct VersionRecord {
  std::uint32_t fileVersionMS = 0;
  std::uint32_t fileVersionLS = 0;
  std::uint32_t fileFlagsMask = 0;
  std::uint32_t fileFlags = 0;
};

/// The version record of the running program, or nothing when it has none that can be read.
std::optional<VersionRecord> OwnVersionRecord();

/// Converts code page 1252 text to the OEM code page 850, byte for byte.
std::string AnsiToOem(std::string_view text);

}  // namespace chapmark::platform
