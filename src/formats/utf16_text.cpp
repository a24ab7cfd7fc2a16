/*
 * Recognises UTF-16 little-endian text and converts it to UTF-8. Recognition is a guess when the
 * mark is absent, while conversion is strict and gives nothing for an odd length or an unpaired
 * surrogate.
 */
#include "formats/utf16_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors/cp1252_text.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {
namespace {

// Needs two bytes at `offset`, which the callers' even-length checks ensure.
std::uint32_t UnitAt(std::string_view text, std::size_t offset) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[offset])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(text[offset + 1])) << 8U);
}

bool IsHighSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

bool IsUtf16LittleEndian(std::string_view text) {
  if (text.starts_with(ownUtils::kUtf16LittleEndianMark)) {
    return true;
  }
  if (text.size() % 2 != 0) {
    return false;
  }
  // A tab or line feed unit has a zero high byte, which 8-bit text without NUL bytes cannot
  // produce.
  for (std::size_t offset = 0; offset < text.size(); offset += 2) {
    const std::uint32_t unit = UnitAt(text, offset);
    if (unit == '\t' || unit == '\n') {
      return true;
    }
  }
  return false;
}

std::optional<std::string> Utf16LittleEndianToUtf8(std::string_view text) {
  if (text.starts_with(ownUtils::kUtf16LittleEndianMark)) {
    text.remove_prefix(ownUtils::kUtf16LittleEndianMark.size());
  }
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size(); offset += 2) {
    std::uint32_t code = UnitAt(text, offset);
    // A high surrogate in the last unit has no partner to read and falls through to the failure
    // below.
    if (IsHighSurrogate(code) && offset + 2 < text.size() &&
        IsLowSurrogate(UnitAt(text, offset + 2))) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10U) + (UnitAt(text, offset + 2) - 0xDC00);
      offset += 2;
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      return std::nullopt;
    }
    language::AppendUtf8(utf8, static_cast<char32_t>(code));
  }
  return utf8;
}

}  // namespace chapmark::formats
