#include "ini/ini_line.h"

#include <algorithm>

namespace chapmark::ini {
namespace {

constexpr char kEndOfText = '\x1A';

bool IsIniBlank(char c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == kEndOfText;
}

// The profile functions trim a name or value first and hand it on as a C string, so a NUL
// ends it only then: blanks before the NUL stay.
std::string_view NameOrValue(std::string_view text) {
  const std::string_view trimmed = TrimIniBlanks(text);
  return trimmed.substr(0, trimmed.find('\0'));
}

char FoldedByte(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

}  // namespace

std::string_view TrimIniBlanks(std::string_view text) {
  while (!text.empty() && IsIniBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsIniBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

ParsedLine ParseLine(std::string_view content) {
  const std::string_view text = TrimIniBlanks(content);
  if (text.empty()) {
    return {};
  }
  if (text.front() == ';') {
    return {LineKind::kComment, {}, {}};
  }
  if (text.front() == '[') {
    // A header without "]" names the section up to the end of the line.
    const std::string_view inside = text.substr(1);
    return {LineKind::kSection, NameOrValue(inside.substr(0, inside.find(']'))), {}};
  }
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    return {LineKind::kOther, {}, {}};
  }
  return {LineKind::kKey, NameOrValue(text.substr(0, equals)),
          StripQuotes(NameOrValue(text.substr(equals + 1)))};
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldedByte);
  return folded;
}

}  // namespace chapmark::ini
