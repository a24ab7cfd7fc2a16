#include "ini/ini_document.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace chapmark::ini {
namespace {

// Whether `text` holds one of `bytes`: a search for each, as find_first_of would ask the set
// for every byte of a value.
bool HoldsAnyOf(std::string_view text, std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [text](char byte) { return text.find(byte) != std::string_view::npos; });
}

// Refuses what the program never writes and what would not read back as written; otherwise
// the index would no longer describe the bytes.
bool IsWritableName(std::string_view name) {
  return !HoldsAnyOf(name, std::string_view("=[]\r\n\0", 6)) &&
         TrimIniBlanks(name).size() == name.size();
}

void RequireWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsWritableName(section) || !IsWritableName(key) || key.starts_with(';') ||
      HoldsAnyOf(value, std::string_view("\r\n\0", 3))) {
    throw std::invalid_argument("INI name or value that cannot be written");
  }
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  return line.append(key).append(1, '=').append(value);
}

}  // namespace

IniDocument::IniDocument(std::string bytes) : lines_(std::move(bytes)) {
  // Lines before the first header, and in a later section of a name already seen, are kept
  // but never found.
  Section* current = nullptr;
  for (Line line = lines_.begin(); line != lines_.end(); ++line) {
    const ParsedLine parsed = ParseLine(line->content);
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] = sections_.try_emplace(parsed.name, Section{line, {}});
      current = added ? &section->second : nullptr;
    } else if (current != nullptr) {
      AdoptLine(*current, parsed, line);
    }
  }
  // The lines of each key name were added in file order; the first of them goes to the back.
  for (auto& [name, section] : sections_) {
    for (auto& [key, keyLines] : section.keys) {
      std::reverse(keyLines.begin(), keyLines.end());
    }
  }
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  return std::string(FindValue(section, key).value_or(StripQuotes(defaultValue)));
}

std::optional<std::string_view> IniDocument::FindValue(std::string_view section,
                                                       std::string_view key) const {
  const KeyLines* keyLines = FindKeyLines(section, key);
  if (keyLines == nullptr) {
    return std::nullopt;
  }
  return StripQuotes(KeyValue(keyLines->back()->content));
}

bool IniDocument::SectionHasKeys(std::string_view section) const {
  const auto found = sections_.find(section);
  return found != sections_.end() && !found->second.keys.empty();
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    std::string header;
    header.reserve(section.size() + 2);
    header.append(1, '[').append(section).append(1, ']');
    const Line line = lines_.InsertBefore(lines_.end(), std::move(header));
    owner = sections_.try_emplace(ParseLine(line->content).name, Section{line, {}}).first;
  }
  Section& found = owner->second;
  if (const auto keyLines = found.keys.find(key); keyLines != found.keys.end()) {
    const Line line = keyLines->second.back();
    // The name keeps the file's spelling; indentation and spacing around "=" go.
    const std::string_view name = KeyName(line->content);
    // A rewrite that changes nothing, as a program writing back what it read makes for every
    // key, builds no new line.
    if (IsKeyLine(line->content, name, value)) {
      return false;
    }
    lines_.SetContent(line, KeyLine(name, value));
    return true;
  }
  const Line line = lines_.InsertBefore(std::next(found.lastNonBlank), KeyLine(key, value));
  AdoptLine(found, ParseLine(line->content), line);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return false;
  }
  Section& found = owner->second;
  const auto keyLines = found.keys.find(key);
  if (keyLines == found.keys.end()) {
    return false;
  }
  const Line line = keyLines->second.back();
  keyLines->second.pop_back();
  if (keyLines->second.empty()) {
    found.keys.erase(keyLines);
  }
  if (found.lastNonBlank == line) {
    found.lastNonBlank = LastNonBlankBefore(line);
  }
  lines_.Remove(line);
  return true;
}

const IniDocument::KeyLines* IniDocument::FindKeyLines(std::string_view section,
                                                       std::string_view key) const {
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return nullptr;
  }
  const auto keyLines = owner->second.keys.find(key);
  return keyLines == owner->second.keys.end() ? nullptr : &keyLines->second;
}

// Records `line` of `section`, `parsed` being its reading, as its last non-blank line and, for
// a key line, as the last line of its name.
void IniDocument::AdoptLine(Section& section, const ParsedLine& parsed, Line line) {
  if (parsed.kind == LineKind::kBlank) {
    return;
  }
  section.lastNonBlank = line;
  if (parsed.kind == LineKind::kKey) {
    section.keys[parsed.name].push_back(line);
  }
}

// Keys only ever go right after this line, so the blank lines stepped over here stay behind
// it for good and no line is stepped over twice: deletions cost constant time on average.
IniDocument::Line IniDocument::LastNonBlankBefore(Line line) {
  Line before = std::prev(line);
  while (ParseLine(before->content).kind == LineKind::kBlank) {
    --before;
  }
  return before;
}

}  // namespace chapmark::ini
