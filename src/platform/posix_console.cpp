#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console_escape.h"
#include "platform/platform.h"

// A terminal on POSIX expects UTF-8 and lines that end with LF alone. The program's words are
// code page 1252 in the source, so they are converted; the user's bytes (paths and fields) are
// already in whatever form the user's system gave them, and stay so, but for the control bytes
// among them on a terminal, which would command it rather than be shown, and the line breaks
// among them anywhere.
namespace chapmark::platform {
namespace {

// The characters of the code page 1252 bytes 0x80 to 0x9F; the five bytes that code page
// leaves free stand for the control characters of the same number, as Windows reads them. The
// bytes from 0xA0 up are the characters of their own number.
constexpr std::array<char16_t, 32> kCharactersFrom0x80 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

void AppendUtf8(std::string& text, char16_t character) {
  const auto add = [&text](unsigned value) { text += static_cast<char>(value); };
  const unsigned value = character;
  if (value < 0x80u) {
    add(value);
  } else if (value < 0x800u) {
    add(0xC0u | (value >> 6u));
    add(0x80u | (value & 0x3Fu));
  } else {
    add(0xE0u | (value >> 12u));
    add(0x80u | ((value >> 6u) & 0x3Fu));
    add(0x80u | (value & 0x3Fu));
  }
}

std::size_t Utf8Length(char16_t character) {
  const unsigned value = character;
  return value < 0x80u ? 1 : value < 0x800u ? 2 : 3;
}

char16_t CharacterOfCp1252(char byte) {
  const auto value = static_cast<std::uint8_t>(byte);
  return value >= 0x80u && value < 0xA0u ? kCharactersFrom0x80[value - 0x80u]
                                         : static_cast<char16_t>(value);
}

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
