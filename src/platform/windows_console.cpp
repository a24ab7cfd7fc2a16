#include <string>

#include "platform/console_escape.h"
#include "platform/platform.h"
#include "platform/windows_api.h"

// The Windows console shows the bytes the program has always written there: its messages in
// the ANSI code page as they are, the usage text and the error report in the OEM code page,
// each line ended by CR LF.
namespace chapmark::platform {
namespace {

// `text` from code page 1252 to the OEM code page 850, byte for byte. CharToOemBuffA is
// CharToOemA with a length: a NUL byte inside the text is converted like any other instead of
// ending it.
std::string AnsiToOem(std::string_view text) {
  std::string converted(text.size(), '\0');
  if (!text.empty()) {
    CharToOemBuffA(text.data(), converted.data(), static_cast<DWORD>(text.size()));
  }
  return converted;
}

// The user's line breaks, escaped as on POSIX; every other byte as it came.
std::string WithoutLineBreaks(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (IsLineBreakByte(byte)) {
      AppendEscape(text, byte);
    } else {
      text += byte;
    }
  }
  return text;
}

}  // namespace

// The user's bytes are code page 1252 text here like the program's words, and have always been
// converted with the line they stand in. A console that has not been asked for virtual terminal
// processing shows ESC as a character and reads no sequence from it, so a terminal gets the
// bytes a file gets.
std::string ConsoleBytes(std::string_view bytes, console::TextOrigin origin,
                         console::CodePage codePage, console::Device /*device*/) {
  const std::string text =
      origin == console::TextOrigin::kUser ? WithoutLineBreaks(bytes) : std::string(bytes);
  return codePage == console::CodePage::kOem ? AnsiToOem(text) : text;
}

// Code page 850 has a character for every byte of code page 1252, one for one; the escape of a
// line break is ASCII.
std::size_t ConsoleLength(std::string_view bytes, console::TextOrigin origin,
                          console::CodePage /*codePage*/, console::Device /*device*/) {
  if (origin == console::TextOrigin::kProgram) {
    return bytes.size();
  }
  std::size_t length = 0;
  for (const char byte : bytes) {
    length += IsLineBreakByte(byte) ? kEscapeLength : 1;
  }
  return length;
}

std::string_view ConsoleLineEnd() {
  return "\r\n";
}

}  // namespace chapmark::platform
