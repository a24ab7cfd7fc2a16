#pragma once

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

/// The error `EConvertError` for the line `line` of a chapter list, quoted unchanged.
inline RaisedError BadChapterLine(const std::string& line) {
  return RaisedError{ErrorKind::EConvertError,
                     "'" + line + "' ist keine g\xFCltige Zeile dieser Kapitelliste"};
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
