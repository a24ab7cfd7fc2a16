/*
 * Converts text between code page 1252 and UTF-8, one character at a time by way of its Unicode
 * number. One table serves both directions: a byte indexes it on the way to UTF-8, and a character
 * is searched in it on the way back. The way to UTF-8 loses nothing, while the way back puts "?"
 * for what it cannot express.
 */
#include "errors/cp1252_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace chapmark::language {
namespace {

// The characters of the code page 1252 bytes 0x80 to 0x9F; the bytes from 0xA0 up are the
// characters of their own number.
constexpr std::array<char16_t, 32> kCharactersFrom0x80 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Characters 0x80 to 0x9F go through the table and not by their number: U+0081 is found at index 1
// and gives byte 0x81, U+20AC at index 0 gives 0x80, and U+0080 is not there and gives nothing.
std::optional<char> Cp1252ByteOf(char32_t character) {
  if (character < 0x80u || (character >= 0xA0u && character <= 0xFFu)) {
    return static_cast<char>(character);
  }
  const auto* const found = std::ranges::find(kCharactersFrom0x80, character);
  if (found == kCharactersFrom0x80.end()) {
    return std::nullopt;
  }
  return static_cast<char>(0x80 + (found - kCharactersFrom0x80.begin()));
}

// The character that starts `text` at `at`, and moves `at` past it; nothing, and `at` one byte
// on, for a byte that starts no well-formed UTF-8 character.
std::optional<char32_t> TakeUtf8Character(std::string_view text, std::size_t& at) {
  // Needs `at` below the size of the text. Stepping past the lead byte before any test guarantees
  // that the loop in `Cp1252FromUtf8` moves on even after a bad byte.
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80u) {
    return lead;
  }
  // The number of bytes that must follow the lead; a continuation byte in lead position gets 0 and
  // is refused.
  const std::size_t length = lead >= 0xF0u ? 3 : lead >= 0xE0u ? 2 : lead >= 0xC0u ? 1 : 0;
  if (length == 0 || text.size() - at < length) {
    return std::nullopt;
  }
  // The shift leaves just the lead's payload bits. For E2 82 AC the length is 2 and the mask 0x0F,
  // so the value grows from 0x2 to 0x82 to 0x20AC.
  char32_t character = lead & (0x3Fu >> length);
  for (std::size_t index = 0; index < length; ++index) {
    const auto next = static_cast<std::uint8_t>(text[at + index]);
    if ((next & 0xC0u) != 0x80u) {
      // `at` still stands right after the lead, so the byte that broke the sequence is read again
      // as a start: C3 41 becomes "?A".
      return std::nullopt;
    }
    character = (character << 6u) | (next & 0x3Fu);
  }
  at += length;
  return character;
}

}  // namespace

char16_t CharacterOfCp1252(char byte) {
  const auto value = static_cast<std::uint8_t>(byte);
  return value >= 0x80u && value < 0xA0u ? kCharactersFrom0x80[value - 0x80u]
                                         : static_cast<char16_t>(value);
}

void AppendUtf8(std::string& text, char32_t character) {
  const auto add = [&text](unsigned value) { text += static_cast<char>(value); };
  const unsigned value = character;
  if (value < 0x80u) {
    add(value);
  } else if (value < 0x800u) {
    add(0xC0u | (value >> 6u));
    add(0x80u | (value & 0x3Fu));
  } else if (value < 0x10000u) {
    add(0xE0u | (value >> 12u));
    add(0x80u | ((value >> 6u) & 0x3Fu));
    add(0x80u | (value & 0x3Fu));
  } else {
    add(0xF0u | (value >> 18u));
    add(0x80u | ((value >> 12u) & 0x3Fu));
    add(0x80u | ((value >> 6u) & 0x3Fu));
    add(0x80u | (value & 0x3Fu));
  }
}

// A single char16_t stays below 0x10000, so four bytes are never needed. The limits must stay
// those of `AppendUtf8`.
std::size_t Utf8Length(char16_t character) {
  const unsigned value = character;
  return value < 0x80u ? 1 : value < 0x800u ? 2 : 3;
}

std::string Utf8FromCp1252(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char byte : text) {
    AppendUtf8(utf8, CharacterOfCp1252(byte));
  }
  return utf8;
}

std::string Cp1252FromUtf8(std::string_view text) {
  std::string cp1252;
  // Enough for the whole result: each round takes at least one byte and writes exactly one.
  cp1252.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<char32_t> character = TakeUtf8Character(text, at);
    cp1252 += character ? Cp1252ByteOf(*character).value_or('?') : '?';
  }
  return cp1252;
}

}  // namespace chapmark::language
