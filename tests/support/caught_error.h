#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "errors/error.h"

namespace chapmark::testutil {

/// The kind and message of the error that `action` raises; nothing when it raises none.
struct RaisedError {
  ErrorKind kind;
  std::string message;
  bool operator==(const RaisedError&) const = default;
};

inline void PrintTo(const RaisedError& error, std::ostream* out) {
  *out << ErrorKindName(error.kind) << " \"" << error.message << "\"";
}

/// What `action` raises, or nothing when it returns normally.
template <typename Action>
std::optional<RaisedError> ErrorRaisedBy(Action&& action) {
  try {
    action();
  } catch (const Error& error) {
    return RaisedError{error.Kind(), error.MessageText().Bytes()};
  }
  return std::nullopt;
}

/// The error `EConvertError` for `field`, quoted unchanged.
inline RaisedError ConvertError(const std::string& field) {
  return RaisedError{ErrorKind::EConvertError, "'" + field + "' ist kein g\xFCltiger Integerwert"};
}

/// The error `EConvertError` for the line `line` of a chapter list, quoted unchanged, and why,
/// `reason`.
inline RaisedError BadChapterLine(const std::string& line, const std::string& reason) {
  return RaisedError{ErrorKind::EConvertError,
                     "'" + line + "' ist keine g\xFCltige Zeile dieser Kapitelliste; " + reason};
}

/// The error of the drop-frame label `line` that one of the two labels dropped at the start of
/// most minutes.
inline RaisedError DroppedLabel(const std::string& line) {
  return BadChapterLine(line,
                        "die Bilder ;00 und ;01 gibt es nur in Minuten, die durch 10 teilbar sind");
}

/// The error of the drop-frame label `line` whose field lies outside the labels of a minute or a
/// second.
inline RaisedError LabelOutOfRange(const std::string& line) {
  return BadChapterLine(line,
                        "ein Drop-Frame-Label z\xE4hlt Minuten und Sekunden von 00 bis 59, Bilder "
                        "von 00 bis 29, und keines ist negativ");
}

/// The error `EConvertError` of the line numbered `number`, `line`, of a list whose lines look
/// like `shape`.
inline RaisedError BadListLine(std::size_t number, const std::string& line,
                               const std::string& shape) {
  return RaisedError{ErrorKind::EConvertError,
                     "Zeile " + std::to_string(number) + ": '" + line +
                         "' ist keine g\xFCltige Zeile dieser Kapitelliste; eine Zeile sieht so "
                         "aus: " +
                         shape};
}

/// The error `EConvertError` with the message `message`: input the program cannot take.
inline RaisedError InvalidInput(const std::string& message) {
  return RaisedError{ErrorKind::EConvertError, message};
}

/// The error `EIntOverflow`.
inline RaisedError IntOverflow() {
  return RaisedError{ErrorKind::EIntOverflow,
                     "Integer\xFC"
                     "berlauf"};
}

/// The error `ERangeError`.
inline RaisedError RangeError() {
  return RaisedError{ErrorKind::ERangeError,
                     "Fehler bei Bereichspr\xFC"
                     "fung"};
}

/// The error `EInOutError` of the input at `path`, quoted unchanged, that is larger than the
/// program reads.
inline RaisedError FileTooLarge(const std::string& path) {
  return RaisedError{ErrorKind::EInOutError,
                     std::string("'").append(path).append("' ist gr\xF6\xDF"
                                                          "er als 128 MiB")};
}

/// The error `EInOutError` with the message of `code`.
inline RaisedError InOutError(InOutErrorCode code) {
  return RaisedError{ErrorKind::EInOutError, InOutErrorMessage(code)};
}

/// The error `EInOutError` with the message of the program's own code `code`.
inline RaisedError InOutError(int code) {
  return InOutError(InOutErrorCode::ProgramCode(code));
}

}  // namespace chapmark::testutil
