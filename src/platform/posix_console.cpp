#include <cstddef>
#include <cstdint>
#include <string>

#include "errors/cp1252_text.h"
#include "platform/console_escape.h"
#include "platform/platform.h"

// A terminal on POSIX expects UTF-8 and lines that end with LF alone. The program's words are
// code page 1252 in the source, so they are converted; the user's bytes (paths and fields) are
// already in whatever form the user's system gave them, and stay so, but for the control bytes
// among them on a terminal, which would command it rather than be shown, and the line breaks
// among them anywhere.
namespace chapmark::platform {
namespace {

using language::AppendUtf8;
using language::CharacterOfCp1252;
using language::Utf8Length;

bool IsEscapedOn(console::Device device, char byte) {
  const auto value = static_cast<std::uint8_t>(byte);
  return IsLineBreakByte(byte) ||
         (device == console::Device::kTerminal && (value < 0x20u || value == 0x7Fu));
}

std::size_t ShownLength(char byte, console::TextOrigin origin, console::Device device) {
  if (origin == console::TextOrigin::kProgram) {
    return Utf8Length(CharacterOfCp1252(byte));
  }
  return IsEscapedOn(device, byte) ? kEscapeLength : 1;
}

}  // namespace

std::string ConsoleBytes(std::string_view bytes, console::TextOrigin origin,
                         console::CodePage codePage, console::Device device) {
  std::string text;
  text.reserve(ConsoleLength(bytes, origin, codePage, device));
  for (const char byte : bytes) {
    if (origin == console::TextOrigin::kProgram) {
      AppendUtf8(text, CharacterOfCp1252(byte));
    } else if (IsEscapedOn(device, byte)) {
      AppendEscape(text, byte);
    } else {
      text += byte;
    }
  }
  return text;
}

std::size_t ConsoleLength(std::string_view bytes, console::TextOrigin origin,
                          console::CodePage /*codePage*/, console::Device device) {
  std::size_t length = 0;
  for (const char byte : bytes) {
    length += ShownLength(byte, origin, device);
  }
  return length;
}

std::string_view ConsoleLineEnd() {
  return "\n";
}

}  // namespace chapmark::platform
