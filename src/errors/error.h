#pragma once

#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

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

/// An error of the program: its kind, its German message (code page 1252 bytes) and the
/// place in the source that raised it. Only `main` catches these.
class Error : public std::exception {
 public:
  Error(ErrorKind kind, std::string message, std::source_location where);

  ErrorKind Kind() const noexcept { return kind_; }
  const std::string& Message() const noexcept { return message_; }
  /// A stable 32-bit value naming the raising place, shown in the report as eight hex digits.
  std::uint32_t Address() const noexcept { return address_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  ErrorKind kind_;
  std::string message_;
  std::uint32_t address_;
};

/// The message of an I/O error code: 2 to 5 have their own texts, any other code
/// "E/A-Fehler <code>".
std::string InOutErrorMessage(int code);

/// Raises `EConvertError` for a field that is no integer, quoting the field unchanged.
[[noreturn]] void RaiseConvertError(std::string_view field,
                                    std::source_location where = std::source_location::current());
/// Raises `EIntOverflow`.
[[noreturn]] void RaiseIntOverflow(std::source_location where = std::source_location::current());
/// Raises `ERangeError`.
[[noreturn]] void RaiseRangeError(std::source_location where = std::source_location::current());
/// Raises `EInOutError` with the message of `code`.
[[noreturn]] void RaiseInOutError(int code,
                                  std::source_location where = std::source_location::current());
/// Raises `EIniFileException` for an INI file that cannot be written.
[[noreturn]] void RaiseIniFileException(
    std::string_view path, std::source_location where = std::source_location::current());
/// Raises `EOutOfMemory`.
[[noreturn]] void RaiseOutOfMemory(std::source_location where = std::source_location::current());

/// I/O error codes with a fixed meaning of the program's own.
inline constexpr int kFileNotOpen = 103;
inline constexpr int kStdoutWriteFailed = 105;

}  // namespace chapmark
