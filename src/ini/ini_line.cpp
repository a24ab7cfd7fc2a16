#include "ini/ini_line.h"

namespace chapmark::ini {
namespace {

constexpr char kEndOfText = '\x1A';

// The text up to its first NUL, as a C string holding these bytes would read.
std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// The profile functions trim a name or value first and hand it on as a C string, so a NUL
// ends it only then: blanks before the NUL stay.
std::string_view NameOrValue(std::string_view text) {
  return UpToNul(TrimIniBlanks(text));
}

}  // namespace

bool IsIniBlank(char c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == kEndOfText;
}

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
    return {LineKind::kComment, {}};
  }
  if (text.front() == '[') {
    // A header without "]" names the section up to the end of the line.
    const std::string_view inside = text.substr(1);
    return {LineKind::kSection, NameOrValue(inside.substr(0, inside.find(']')))};
  }
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    return {LineKind::kOther, {}};
  }
  return {LineKind::kKey, NameOrValue(text.substr(0, equals))};
}

std::string_view KeyName(std::string_view content) {
  // Blanks before the "=" are trimmed from the name, so the line need not be trimmed first.
  return NameOrValue(content.substr(0, content.find('=')));
}

std::string_view KeyValue(std::string_view content) {
  return NameOrValue(content.substr(content.find('=') + 1));
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool IsKeyLine(std::string_view content, std::string_view name, std::string_view value) {
  return content.size() == name.size() + 1 + value.size() && content.starts_with(name) &&
         content[name.size()] == '=' && content.ends_with(value);
}

}  // namespace chapmark::ini
