#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors/console_text.h"
#include "errors/in_out_error_code.h"

// What the program needs of the operating system. One implementation per platform (the
// posix*.cpp and windows*.cpp files); nothing outside this folder includes a system header.
// A failure that the caller can only report is raised as `EInOutError` with the program's I/O
// error code, the platform's own number already read: a number that means not found, a bad
// name, too many open files or access denied is that code, any other is a number of its own.
// Only what a caller decides on comes back as a value: a name found taken, an empty file no
// longer at its name, an existence the system could not tell, a failed write to standard
// output.
namespace chapmark::platform {

/// The characters that separate path components: "/" on POSIX, "\" and ":" on Windows.
std::string_view PathSeparators();

/// Sets the process up for the program's own ways of writing, first thing at start-up: a
/// closed pipe is a failed write, not the end of the process; standard output and error pass
/// their bytes as they are.
void PrepareProcess();

/// The absolute path of the running executable. `programArgument`, entry 0 of `main`'s
/// arguments, stands in where the system cannot tell (made absolute where that can be made).
std::string ExecutablePath(std::string_view programArgument);

/// The value of an environment variable; an absent variable reads as the empty text.
std::string EnvironmentVariable(std::string_view name);

/// The absolute form of `path` against the current directory; the file need not exist. On
/// POSIX "." and repeated "/" go but ".." stays, so that the kernel resolves it after the
/// links before it, exactly as it does for `path` itself; Windows resolves both as text, as
/// its own file functions do. It names a file to the user; where it cannot be made (POSIX: a
/// current directory that was removed, or whose name passes the system's limit and has a
/// folder above it that may not be read), `path` itself stands in.
std::string AbsolutePath(std::string_view path);

/// The form of `path` by which the program opens and tests a file named on its command line
/// and which it derives the names beside it from. POSIX: `path` as it is, which the kernel
/// resolves against the current directory however long the absolute form is (longer than
/// PATH_MAX, it could not be opened). Windows: the absolute form, in which only the platform's
/// separators divide the path and a name has lost its trailing dots and blanks, as Windows'
/// own file functions read it.
std::string WorkingPath(std::string_view path);

/// What an existence test found at a name.
struct FileExistence {
  /// True when something that is not a directory holds the name: a file, a link to one, or a
  /// link that leads nowhere.
  bool found = false;
  /// When the system could not tell, the I/O error code of why: a folder on the way that may
  /// not be searched, a name longer than the system takes, a loop of links on the way. `found`
  /// is then false. Only POSIX answers so; Windows counts a name it cannot look at as free.
  std::optional<InOutErrorCode> unknown;
};

/// Looks whether something that is not a directory holds the name `path`.
FileExistence TestFileExistence(std::string_view path);

/// The whole of a file as it was read.
struct FileContents {
  std::string bytes;
  /// The file's POSIX permission bits (0 on Windows, where a new file takes none over).
  std::uint32_t permissions = 0;
};

/// The most bytes the program reads of one file, 128 MiB: ten times a project of a million
/// markers, far beyond any real project or chapter list, and small enough that any input
/// within it converts in 1 GB of memory, an endless one (a device, a FIFO that never ends)
/// included.
inline constexpr std::size_t kLargestInput = std::size_t{128} << 20;

/// Reads the whole file at `path` (through a link, if it is one; a FIFO without a writer is
/// empty). Raises `EInOutError` when it cannot be opened or read, a directory included (5),
/// and "'<path>' ist größer als 128 MiB", naming its absolute form, when it holds more than
/// `kLargestInput` bytes, as it says before any byte is read or as its bytes show; running out of
/// memory goes on as `std::bad_alloc`.
FileContents ReadWholeFile(std::string_view path);

/// Reads standard input whole, as `ReadWholeFile` reads a file, byte for byte on every
/// platform; the error of an input too large names it `reportedName`.
FileContents ReadStandardInput(std::string_view reportedName);

/// Makes a new file at `path` that holds `bytes`, complete or not at all: they go to a
/// temporary file in the same directory (Linux: one without a name, which a killed run does
/// not leave behind), which then takes the name without replacing anything and never through
/// a link. Returns false, making nothing, when something other than a directory holds the
/// name, so that the caller can try another. Given `permissions`, the new file has their read
/// and write bits less the umask, plus write permission for its owner, and never an execute
/// bit; without them 0666 less the umask. Windows gives it no read-only attribute. Raises
/// `EInOutError` when it cannot be made; a directory at `path` is "access denied" (5).
bool PublishNewFile(std::string_view path, std::string_view bytes,
                    std::optional<std::uint32_t> permissions);

/// An empty file that this run made to hold a name until the contents are complete, known as
/// the file itself and not only by its name: `ReplaceEmptyFile` replaces this file and nothing
/// that another process put at the name meanwhile. On POSIX it keeps the file open while it
/// lives, so that the file's number cannot pass to another file even should this one be
/// removed; Windows, where an open file could not be replaced, keeps its name alone.
class EmptyFile {
 public:
  /// The file at `path` that was made empty and is open as `handle` (POSIX: a descriptor,
  /// which this object closes; Windows: -1, none).
  EmptyFile(std::string path, std::intptr_t handle) noexcept
      : path_(std::move(path)), handle_(handle) {}
  EmptyFile(EmptyFile&& other) noexcept
      : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, -1)) {}
  EmptyFile(const EmptyFile&) = delete;
  EmptyFile& operator=(const EmptyFile&) = delete;
  EmptyFile& operator=(EmptyFile&&) = delete;
  ~EmptyFile();

  const std::string& Path() const noexcept { return path_; }
  std::intptr_t Handle() const noexcept { return handle_; }

 private:
  std::string path_;
  std::intptr_t handle_;
};

/// Makes a new, empty file at `path` with the permission bits 0666 less the umask, never
/// through a link, and gives it as the file this run made. Gives nothing, making nothing, when
/// something other than a directory holds the name; raises as `PublishNewFile` does.
std::optional<EmptyFile> MakeEmptyFile(std::string_view path);

/// Puts `bytes` in place of `file`, the empty file this run made, complete or not at all, with
/// that file's permission bits. Returns false, replacing nothing, when its name no longer holds
/// it, still empty: it was removed, renamed, written to, or another file, a directory or a link
/// was put there; whatever holds the name then stays as it is. Raises `EInOutError` when it
/// cannot, leaving the file as it was.
bool ReplaceEmptyFile(const EmptyFile& file, std::string_view bytes);

/// True when standard output is a terminal.
bool StandardOutputIsTerminal();

/// True when standard error is a terminal.
bool StandardErrorIsTerminal();

/// Writes all of `bytes` to standard output, byte for byte; false when that failed.
bool WriteStandardOutput(std::string_view bytes);

/// Writes all of `bytes` to standard error. A failure is ignored: this is where the last
/// report goes, and there is nowhere left to report that it failed.
void WriteStandardError(std::string_view bytes) noexcept;

/// The bytes the console shows for `bytes` of `origin` in a line of `codePage` on `device`.
/// POSIX: the program's words in UTF-8, what a terminal there expects, and the user's bytes
/// exactly as they came, except that a terminal gets each control byte among them (below 0x20,
/// and 0x7F) as a backslash and three octal digits, "\033" for ESC, so that a field or a path
/// cannot set the window's title or clear the screen. Windows: every byte as it is in an ANSI
/// line; in an OEM line every byte, whatever its origin, from code page 1252 to 850; its
/// console reads no escape sequences from a program that has not asked it to, so the device
/// changes nothing there. On both, CR and LF among the user's bytes are escaped on every
/// device (`IsLineBreakByte`), so that a line stays one line. Each of the user's bytes is shown by
/// itself, so that a stretch of them shows as the sum of its bytes' forms and can be cut between
/// any two.
std::string ConsoleBytes(std::string_view bytes, console::TextOrigin origin,
                         console::CodePage codePage, console::Device device);

/// The length of what `ConsoleBytes` gives for the same arguments, found without making it:
/// `bytes` may be a field as large as its file.
std::size_t ConsoleLength(std::string_view bytes, console::TextOrigin origin,
                          console::CodePage codePage, console::Device device);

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
