/*
 * Spells bytes as octal escapes and tells which ones break a line.
 */
#include "platform/console_escape.h"

#include <cstdint>

namespace chapmark::platform {

void AppendEscape(std::string& text, char byte) {
  // Without the unsigned step, a negative `char` 0xFF would give "\777" instead of "\377".
  const auto value = static_cast<std::uint8_t>(byte);
  text += '\\';
  // Three bits a digit, highest first: 0x1B gives 0, 3, 3.
  for (const unsigned shift : {6u, 3u, 0u}) {
    text += static_cast<char>('0' + ((value >> shift) & 7u));
  }
}

bool IsLineBreakByte(char byte) {
  return byte == '\r' || byte == '\n';
}

}  // namespace chapmark::platform
