/*
 * Escapes text for markup and undoes such escaping. Reading accepts more than writing produces:
 * further names, and numbered references in decimal or hex, which become UTF-8. A reference that
 * cannot be resolved stays in the text as it stands, so no input is refused.
 */
#include "formats/markup_text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace chapmark::formats {
namespace {

struct NamedReference {
  std::string_view name;
  std::string_view character;
};

// Names are compared with their case, so "&AMP;" is left as it is.
constexpr std::array kNamedReferences{
    NamedReference{"amp", "&"},
    NamedReference{"lt", "<"},
    NamedReference{"gt", ">"},
    NamedReference{"quot", "\""},
    NamedReference{"apos", "'"},
    NamedReference{"nbsp", "\xC2\xA0"},
    NamedReference{"lrm", "\xE2\x80\x8E"},
    NamedReference{"rlm", "\xE2\x80\x8F"},
};

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// `codePoint` in UTF-8; nothing for a surrogate or a number past the last code point.
std::optional<std::string> Utf8Character(std::uint32_t codePoint) {
  if (codePoint > kLastCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  std::string bytes;
  const auto add = [&bytes](std::uint32_t byte) { bytes += static_cast<char>(byte); };
  if (codePoint < 0x80) {
    add(codePoint);
  } else if (codePoint < 0x800) {
    // The lead byte holds the upper bits and each following byte six more: 0xE9 gives 0xC3 and
    // 0xA9.
    add(0xC0 | (codePoint >> 6));
    add(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    add(0xE0 | (codePoint >> 12));
    add(0x80 | ((codePoint >> 6) & 0x3F));
    add(0x80 | (codePoint & 0x3F));
  } else {
    add(0xF0 | (codePoint >> 18));
    add(0x80 | ((codePoint >> 12) & 0x3F));
    add(0x80 | ((codePoint >> 6) & 0x3F));
    add(0x80 | (codePoint & 0x3F));
  }
  return bytes;
}

// The character of the numbered reference whose digits are `digits`, "x" first for hex.
std::optional<std::string> NumberedCharacter(std::string_view digits) {
  const bool hex = digits.starts_with('x') || digits.starts_with('X');
  digits.remove_prefix(hex ? 1 : 0);
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : digits) {
    const std::string_view alphabet = hex ? "0123456789abcdef" : "0123456789";
    // Capitals A to F are folded for decimal numbers too, but the decimal alphabet has no letters,
    // so "1F" without an "x" still fails.
    const std::size_t digit =
        alphabet.find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
    // Testing `value` before it grows keeps the sum within 32 bits however many digits follow: at
    // most 0x10FFFF * 16 + 15. A last digit that passes the limit is caught by `Utf8Character`.
    if (digit == std::string_view::npos || value > kLastCodePoint) {
      return std::nullopt;
    }
    value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
  }
  return Utf8Character(value);
}

// The character the reference `name` (between "&" and ";") names.
std::optional<std::string> ReferencedCharacter(std::string_view name) {
  if (name.starts_with('#')) {
    return NumberedCharacter(name.substr(1));
  }
  for (const NamedReference& reference : kNamedReferences) {
    if (reference.name == name) {
      return std::string(reference.character);
    }
  }
  return std::nullopt;
}

}  // namespace

// Quotes stay as they are, so the result suits text between tags, not a quoted attribute value.
std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string UnescapeMarkup(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    const std::size_t ampersand = text.find('&');
    plain.append(text.substr(0, ampersand));
    if (ampersand == std::string_view::npos) {
      break;
    }
    text.remove_prefix(ampersand);
    // This may be the semicolon of a later reference: in "&x &lt;" the first name tried is "x
    // &lt", which is unknown.
    const std::size_t semicolon = text.find(';');
    const std::optional<std::string> character =
        semicolon == std::string_view::npos ? std::nullopt
                                            : ReferencedCharacter(text.substr(1, semicolon - 1));
    plain.append(character ? *character : "&");
    // After a failure only the "&" is passed, so a reference further on is still found. What was
    // resolved is not read again: "&amp;lt;" gives "&lt;", not "<".
    text.remove_prefix(character ? semicolon + 1 : 1);
  }
  return plain;
}

}  // namespace chapmark::formats
