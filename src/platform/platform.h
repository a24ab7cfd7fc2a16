#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/in_out_error_code.h"

// What the program needs of the operating system. One implementation per platform (the
// posix*.cpp and windows*.cpp files); nothing outside this folder includes a system header.
// Errors come as the program's I/O error codes, the platform's own numbers already read: a
// number that means not found, a bad name, too many open files or access denied is that code,
// any other is a number of its own.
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

/// The absolute form of `path` against the current directory; the file need not exist. On
/// POSIX "." and repeated "/" go but ".." stays, so that the kernel resolves it after the
/// links before it, exactly as it does for `path` itself; Windows resolves both as text, as
/// its own file functions do.
std::string AbsolutePath(std::string_view path);

/// True when something that is not a directory holds the name `path`: a file, a link to one,
/// or a link that leads nowhere.
bool FileExists(std::string_view path);

/// The whole of a file as it was read.
struct FileContents {
  std::string bytes;
  /// The file's POSIX permission bits (0 on Windows, where a new file takes none over).
  std::uint32_t permissions = 0;
};

/// Reads the whole file at `path` (through a link, if it is one; a FIFO without a writer is
/// empty). Raises `EInOutError` when it cannot be opened or read, a directory included (5);
/// running out of memory goes on as `std::bad_alloc`.
FileContents ReadWholeFile(std::string_view path);

/// How an attempt to make a new file under a name ended: the file made, the name found taken
/// by something other than a directory, or an I/O error. Only a made file is left behind.
class NewFileResult {
 public:
  static constexpr NewFileResult Made() { return NewFileResult(false, std::nullopt); }
  static constexpr NewFileResult NameTaken() { return NewFileResult(true, std::nullopt); }
  static constexpr NewFileResult Failed(InOutErrorCode error) {
    return NewFileResult(false, error);
  }

  /// True when something held the name, so that the next name may be tried.
  bool IsNameTaken() const noexcept { return nameTaken_; }
  /// The error of a failure; nothing when the file was made or the name taken.
  const std::optional<InOutErrorCode>& Error() const noexcept { return error_; }

  bool operator==(const NewFileResult&) const = default;

 private:
  constexpr NewFileResult(bool nameTaken, std::optional<InOutErrorCode> error)
      : nameTaken_(nameTaken), error_(error) {}

  bool nameTaken_;
  std::optional<InOutErrorCode> error_;
};

/// Makes a new file at `path` that holds `bytes`, complete or not at all: they go to a
/// temporary file in the same directory (Linux: one without a name, which a killed run does
/// not leave behind), which then takes the name without replacing anything and never through
/// a link. The new file has the permission bits `permissions` plus write permission for its
/// owner, or 0666 less the umask without them; Windows gives it no read-only attribute.
/// A directory at `path` does not take the name; it is the failure "access denied" (5).
NewFileResult PublishNewFile(std::string_view path, std::string_view bytes,
                             std::optional<std::uint32_t> permissions);

/// Puts `bytes` in place of the contents of the empty file at `path` that this run made,
/// complete or not at all, keeping its permission bits. Gives nothing, or the error of the
/// failure; the file is then left as it was. A name that no longer holds an empty file (a
/// link or another file put there meanwhile) is not replaced: the system's "file exists".
std::optional<InOutErrorCode> ReplaceEmptyFile(std::string_view path, std::string_view bytes);

/// True when standard output is a terminal.
bool StandardOutputIsTerminal();

/// Writes all of `bytes` to standard output or standard error; gives nothing, or the error.
std::optional<InOutErrorCode> WriteStandardOutput(std::string_view bytes);
std::optional<InOutErrorCode> WriteStandardError(std::string_view bytes);

/// Where the bytes of a piece of console text come from.
enum class TextOrigin : std::uint8_t {
  kProgram,  ///< the program's own words, code page 1252 as the source holds them
  kUser,     ///< the user's bytes: a path, the program's file name, a field of a file
};

/// The two kinds of console line. Windows writes the usage text and the error report in the
/// OEM code page and everything else in the ANSI code page; POSIX writes both alike.
enum class ConsoleCodePage : std::uint8_t { kAnsi, kOem };

/// The bytes the console shows for `bytes` of `origin` in a line of `codePage`. POSIX: the
/// program's words in UTF-8, what a terminal there expects, and the user's bytes exactly as
/// they came. Windows: every byte as it is in an ANSI line; in an OEM line every byte,
/// whatever its origin, from code page 1252 to 850. The user's bytes keep their length.
std::string ConsoleBytes(std::string_view bytes, TextOrigin origin, ConsoleCodePage codePage);

/// What ends a console line: LF on POSIX, CR LF on Windows.
std::string_view ConsoleLineEnd();

/// The fixed part of a version resource that the version text is formed from.
struct VersionRecord {
  std::uint32_t fileVersionMS = 0;
  std::uint32_t fileVersionLS = 0;
  std::uint32_t fileFlagsMask = 0;
  std::uint32_t fileFlags = 0;
};

/// The version record of the running program, or nothing when it has none that can be read.
std::optional<VersionRecord> OwnVersionRecord();

}  // namespace chapmark::platform
