/*
 * GoogleTest finds these overloads by argument-dependent lookup, so each must stay in the
 * namespace of the type it prints. A text prints through the overload for its pieces, which tags
 * each run of bytes with its origin.
 */
#pragma once

#include <ostream>

#include "errors/console_text.h"
#include "errors/in_out_error_code.h"
#include "formats/list_read.h"

// How failed checks show the program's value types: by what they hold, not by their bytes.

namespace chapmark {

inline void PrintTo(const InOutErrorCode& code, std::ostream* out) {
  *out << (code.IsProgramCode() ? "program code " : "system error ") << code.Number();
}

}  // namespace chapmark

namespace chapmark::console {

inline void PrintTo(const TextPiece& piece, std::ostream* out) {
  *out << (piece.origin == console::TextOrigin::kUser ? "user[" : "words[");
  for (const char byte : piece.bytes) {
    // Where char is signed, a byte such as 0xFC is negative; unconverted, it would give a wrong
    // index into the digits below.
    const auto value = static_cast<unsigned char>(byte);
    // Printable ASCII stays as it is; other bytes become two hex digits, so 0x1B shows as \x1B and
    // cannot act on the terminal.
    if (value >= 0x20 && value < 0x7F) {
      *out << byte;
    } else {
      *out << "\\x"
           << "0123456789ABCDEF"[value >> 4u] << "0123456789ABCDEF"[value & 0xFu];
    }
  }
  *out << "]";
}

inline void PrintTo(const Text& text, std::ostream* out) {
  for (const TextPiece& piece : text.Pieces()) {
    PrintTo(piece, out);
  }
}

}  // namespace chapmark::console

namespace chapmark::formats {

inline void PrintTo(const ListEndedEarly& end, std::ostream* out) {
  *out << "ended at line " << end.lineNumber << " '" << end.line << "'"
       << (end.dropFrameLabel ? ", a drop-frame label" : "");
}

inline void PrintTo(const NoMarkerSection& /*none*/, std::ostream* out) {
  *out << "no marker section";
}

}  // namespace chapmark::formats
