#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program needs of the operating system. One implementation per platform (the
// posix*.cpp and windows*.cpp files); nothing outside this folder includes a system header.
// Error codes are the program's I/O error codes, the platform's own already mapped (2 not
// found, 3 bad name, 4 too many open files, 5 access denied, anything else its own number).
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

/// What `PublishNewFile` returns for a name that something other than a directory holds.
inline constexpr int kNameTaken = -1;

/// Makes a new file at `path` that holds `bytes`, complete or not at all: they go to a
/// temporary file in the same directory (Linux: one without a name, which a killed run does
/// not leave behind), which then takes the name without replacing anything and never through
/// a link. The new file has the permission bits `permissions` plus write permission for its
/// owner, or 0666 less the umask without them; Windows gives it no read-only attribute.
/// Returns 0, `kNameTaken`, or the error code of the failure (a directory at `path`: 5);
/// nothing is left behind but on success.
int PublishNewFile(std::string_view path, std::string_view bytes,
                   std::optional<std::uint32_t> permissions);

/// Puts `bytes` in place of the contents of the empty file at `path` that this run made,
/// complete or not at all, keeping its permission bits. Returns 0 or the error code of the
/// failure; the file is then left as it was. A name that no longer holds an empty file (a
/// link or another file put there meanwhile) is not replaced: EEXIST's code.
int ReplaceEmptyFile(std::string_view path, std::string_view bytes);

/// True when standard output is a terminal.
bool StandardOutputIsTerminal();

/// Writes all of `bytes` to standard output or standard error; returns 0 or the error code.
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
