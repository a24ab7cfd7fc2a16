#include "ini/ini_document.h"

#include <algorithm>
#include <stdexcept>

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

}  // namespace

IniDocument::IniDocument(std::string_view bytes) : lines_(bytes) {
  // Lines before the first header, and in a later section of a name already seen, are kept
  // but never found.
  Section* current = nullptr;
  for (Line line = lines_.First(); line != LineList::End(); line = lines_.Next(line)) {
    const ParsedLine parsed = ParseLine(lines_.Content(line));
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] = sections_.try_emplace(parsed.name, Section{line, {}, {}});
      current = added ? &section->second : nullptr;
    } else if (current != nullptr) {
      AdoptLine(*current, parsed, line);
    }
  }
  // The further lines of each key name were added in file order; the next first goes to the
  // back.
  for (auto& [name, section] : sections_) {
    for (auto& [key, keyLines] : section.laterKeys) {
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
  const Line* line = FindKeyLine(section, key);
  if (line == nullptr) {
    return std::nullopt;
  }
  return StripQuotes(KeyValue(lines_.Content(*line)));
}

std::size_t IniDocument::KeyCount(std::string_view section) const {
  const auto found = sections_.find(section);
  return found == sections_.end() ? 0 : found->second.keys.size();
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    const Line line = lines_.InsertBefore(LineList::End(), {"[", section, "]"});
    owner =
        sections_.try_emplace(ParseLine(lines_.Content(line)).name, Section{line, {}, {}}).first;
  }
  Section& found = owner->second;
  if (const auto keyLine = found.keys.find(key); keyLine != found.keys.end()) {
    const Line line = keyLine->second;
    const std::string_view content = lines_.Content(line);
    // The name keeps the file's spelling; indentation and spacing around "=" go.
    const std::string_view name = KeyName(content);
    // A rewrite that changes nothing, as a program writing back what it read makes for every
    // key, builds no new line.
    if (IsKeyLine(content, name, value)) {
      return false;
    }
    lines_.SetContent(line, {name, "=", value});
    return true;
  }
  const Line line = lines_.InsertBefore(lines_.Next(found.lastNonBlank), {key, "=", value});
  AdoptLine(found, ParseLine(lines_.Content(line)), line);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return false;
  }
  Section& found = owner->second;
  const auto keyLine = found.keys.find(key);
  if (keyLine == found.keys.end()) {
    return false;
  }
  const Line line = keyLine->second;
  if (const auto laterLines = found.laterKeys.find(key); laterLines != found.laterKeys.end()) {
    keyLine->second = laterLines->second.back();
    laterLines->second.pop_back();
    if (laterLines->second.empty()) {
      found.laterKeys.erase(laterLines);
    }
  } else {
    found.keys.erase(keyLine);
  }
  if (found.lastNonBlank == line) {
    found.lastNonBlank = LastNonBlankBefore(line);
  }
  lines_.Remove(line);
  return true;
}

const IniDocument::Line* IniDocument::FindKeyLine(std::string_view section,
                                                  std::string_view key) const {
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return nullptr;
  }
  const auto keyLine = owner->second.keys.find(key);
  return keyLine == owner->second.keys.end() ? nullptr : &keyLine->second;
}

// Records `line` of `section`, `parsed` being its reading, as its last non-blank line and, for
// a key line, as the last line of its name.
void IniDocument::AdoptLine(Section& section, const ParsedLine& parsed, Line line) {
  if (parsed.kind == LineKind::kBlank) {
    return;
  }
  section.lastNonBlank = line;
  if (parsed.kind == LineKind::kKey && !section.keys.try_emplace(parsed.name, line).second) {
    section.laterKeys[parsed.name].push_back(line);
  }
}

// Keys only ever go right after this line, so the blank lines stepped over here stay behind
// it for good and no line is stepped over twice: deletions cost constant time on average.
IniDocument::Line IniDocument::LastNonBlankBefore(Line line) const {
  Line before = lines_.Previous(line);
  while (ParseLine(lines_.Content(before)).kind == LineKind::kBlank) {
    before = lines_.Previous(before);
  }
  return before;
}

}  // namespace chapmark::ini
