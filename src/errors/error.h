#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

#include "errors/console_text.h"
#include "errors/in_out_error_code.h"

namespace chapmark {

/// The kinds of error the program raises; each names itself in the error report.
enum class ErrorKind : std::uint8_t {
  EConvertError,
  EIntOverflow,
  ERangeError,
  EInOutError,
  EIniFileException,
  EOutOfMemory,
};

/// The name of an error kind as the report shows it, such as "EConvertError".
std::string_view ErrorKindName(ErrorKind kind);

/// An error of the program: its kind, its German message and the place in the source that
/// raised it. Only `main` catches these. The message is held once, as its pieces: a quoted
/// field may be as large as the file it came from, and the report must not need it twice.
class Error : public std::exception {
 public:
  Error(ErrorKind kind, console::Text message, std::source_location where);

  ErrorKind Kind() const noexcept { return kind_; }
  /// The message as the program's words (code page 1252) and the user's bytes it quotes.
  const console::Text& MessageText() const noexcept { return message_; }
  /// A stable 32-bit value naming the raising place, shown in the report as eight hex digits.
  std::uint32_t Address() const noexcept { return address_; }
  /// The kind's name: the message exists only as its pieces.
  const char* what() const noexcept override;

 private:
  ErrorKind kind_;
  console::Text message_;
  std::uint32_t address_;
};

/// The message of an I/O error: a program code of 2 to 5 has its own text, any other code
/// "E/A-Fehler <number>".
std::string InOutErrorMessage(InOutErrorCode code);

/// Raises `EConvertError` for a field that is no integer, quoting the field unchanged.
[[noreturn]] void RaiseConvertError(std::string_view field,
                                    std::source_location where = std::source_location::current());
/// Raises `EConvertError` with `message`: input that the program cannot take as it stands, such
/// as a malformed line of a chapter list or an option value it does not know.
[[noreturn]] void RaiseInvalidInput(console::Text message,
                                    std::source_location where = std::source_location::current());
/// Raises `EConvertError` for a line of a chapter list that its format does not allow, quoting
/// the line unchanged and giving `reason`, the program's words for why.
[[noreturn]] void RaiseBadChapterLine(std::string_view line, std::string_view reason,
                                      std::source_location where = std::source_location::current());
/// Raises `EConvertError` for the line numbered `number` (from 1) of a chapter list that its
/// format does not allow, quoting the line unchanged and showing `shape`, what a line of the
/// format looks like.
[[noreturn]] void RaiseBadListLine(std::size_t number, std::string_view line,
                                   std::string_view shape,
                                   std::source_location where = std::source_location::current());
/// Raises `EConvertError` for the line numbered `number` (from 1) of a chapter list that its
/// format does not allow, quoting the line unchanged and giving `reason`, the program's words
/// for why.
[[noreturn]] void RaiseBadListLineFor(std::size_t number, std::string_view line,
                                      std::string_view reason,
                                      std::source_location where = std::source_location::current());
/// Raises `EIntOverflow`.
[[noreturn]] void RaiseIntOverflow(std::source_location where = std::source_location::current());
/// Raises `ERangeError`.
[[noreturn]] void RaiseRangeError(std::source_location where = std::source_location::current());
/// Raises `EInOutError` with the message of `code`.
[[noreturn]] void RaiseInOutError(InOutErrorCode code,
                                  std::source_location where = std::source_location::current());
/// Raises `EInOutError` for the input at `path` that holds more than the program reads of one
/// file, quoting the path unchanged.
[[noreturn]] void RaiseFileTooLarge(std::string_view path,
                                    std::source_location where = std::source_location::current());
/// Raises `EInOutError` for the input at `path` that holds more lines than the program reads of
/// one file, `mostLines`, quoting the path.
[[noreturn]] void RaiseTooManyLines(std::string_view path, std::size_t mostLines,
                                    std::source_location where = std::source_location::current());
/// Raises `EConvertError` for the text file at `path` that is UTF-16 text, which the program
/// does not read, quoting the path unchanged.
[[noreturn]] void RaiseUtf16Text(std::string_view path,
                                 std::source_location where = std::source_location::current());
/// Raises `EInOutError` for the output at `path`, a name the user chose that something holds
/// already, quoting the path unchanged: the program never replaces a file.
[[noreturn]] void RaiseOutputTaken(std::string_view path,
                                   std::source_location where = std::source_location::current());
/// Raises `EInOutError` for the project at `path` that the user chose to merge into and that is
/// not there (a directory does not count), quoting the path unchanged.
[[noreturn]] void RaiseChosenProjectMissing(
    std::string_view path, std::source_location where = std::source_location::current());
/// Raises `EInOutError` for the new file at `path` that could not be made, quoting the path
/// unchanged and giving the message of `cause`, the error the system gave.
[[noreturn]] void RaiseFileNotMade(std::string_view path, const Error& cause,
                                   std::source_location where = std::source_location::current());
/// Raises `EIniFileException` for the INI file at `path` that cannot be written, quoting the
/// path unchanged.
[[noreturn]] void RaiseIniFileException(
    std::string_view path, std::source_location where = std::source_location::current());
/// The error `EOutOfMemory` raised at `where`, for the one place that reports it without raising.
Error OutOfMemoryError(std::source_location where = std::source_location::current());
/// Raises `EOutOfMemory`.
[[noreturn]] void RaiseOutOfMemory(std::source_location where = std::source_location::current());

}  // namespace chapmark
