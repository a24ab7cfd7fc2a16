#include "ini/ini_document.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace chapmark::ini {
namespace {

bool HoldsAnyOf(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// Refuses what the program never writes and what would not read back as written; otherwise
// the index would no longer describe the bytes.
bool IsWritableName(std::string_view name) {
  using std::string_view_literals::operator""sv;
  return !HoldsAnyOf(name, "=[]\r\n\0"sv) && TrimIniBlanks(name).size() == name.size();
}

void RequireWritable(std::string_view section, std::string_view key, std::string_view value) {
  using std::string_view_literals::operator""sv;
  if (!IsWritableName(section) || !IsWritableName(key) || key.starts_with(';') ||
      HoldsAnyOf(value, "\r\n\0"sv)) {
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
  std::optional<SectionId> current;
  for (LineId line = lines_.First(); line != kNoLine; line = lines_.Next(line)) {
    const ParsedLine parsed = ParseLine(lines_.Content(line));
    if (parsed.kind == LineKind::kSection) {
      current = sectionIds_.contains(parsed.name) ? std::nullopt
                                                  : std::optional(AddSection(parsed, line));
    } else if (current.has_value()) {
      AdoptLine(*current, parsed, line);
    }
  }
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const KeyLines* found = FindKey(section, key);
  return std::string(
      StripQuotes(found == nullptr ? defaultValue : ParseLine(lines_.Content(found->first)).value));
}

bool IniDocument::SectionHasKeys(std::string_view section) const {
  const auto found = sectionIds_.find(section);
  return found != sectionIds_.end() && sections_[found->second].keyLines > 0;
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  if (const KeyLines* found = FindKey(section, key); found != nullptr) {
    // The name keeps the file's spelling; indentation and spacing around "=" go.
    std::string content = KeyLine(ParseLine(lines_.Content(found->first)).name, value);
    if (content == lines_.Content(found->first)) {
      return false;
    }
    lines_.SetContent(found->first, std::move(content));
    return true;
  }
  SectionId id = 0;
  if (const auto known = sectionIds_.find(section); known != sectionIds_.end()) {
    id = known->second;
  } else {
    std::string header;
    header.reserve(section.size() + 2);
    header.append(1, '[').append(section).append(1, ']');
    const LineId line = lines_.InsertAfter(lines_.Last(), std::move(header));
    id = AddSection(ParseLine(lines_.Content(line)), line);
  }
  const LineId line = lines_.InsertAfter(sections_[id].lastNonBlank, KeyLine(key, value));
  AdoptLine(id, ParseLine(lines_.Content(line)), line);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const auto sectionFound = sectionIds_.find(section);
  if (sectionFound == sectionIds_.end()) {
    return false;
  }
  const auto keyFound = keys_.find(KeyName{sectionFound->second, key});
  if (keyFound == keys_.end()) {
    return false;
  }
  const LineId line = keyFound->second.first;
  if (const auto duplicate = nextDuplicate_.find(line); duplicate != nextDuplicate_.end()) {
    keyFound->second.first = duplicate->second;
    nextDuplicate_.erase(duplicate);
  } else {
    keys_.erase(keyFound);
  }
  Section& owner = sections_[sectionFound->second];
  if (owner.lastNonBlank == line) {
    owner.lastNonBlank = LastNonBlankBefore(line);
  }
  --owner.keyLines;
  lines_.Remove(line);
  return true;
}

const IniDocument::KeyLines* IniDocument::FindKey(std::string_view section,
                                                  std::string_view key) const {
  const auto sectionFound = sectionIds_.find(section);
  if (sectionFound == sectionIds_.end()) {
    return nullptr;
  }
  const auto keyFound = keys_.find(KeyName{sectionFound->second, key});
  return keyFound == keys_.end() ? nullptr : &keyFound->second;
}

IniDocument::SectionId IniDocument::AddSection(const ParsedLine& header, LineId line) {
  const SectionId id = sections_.size();
  sections_.push_back({line, line, 0});
  sectionIds_.emplace(header.name, id);
  return id;
}

// Records a line of the first section of its name, `parsed` being its reading.
void IniDocument::AdoptLine(SectionId section, const ParsedLine& parsed, LineId line) {
  if (parsed.kind == LineKind::kBlank) {
    return;
  }
  Section& owner = sections_[section];
  owner.lastNonBlank = line;
  if (parsed.kind != LineKind::kKey) {
    return;
  }
  ++owner.keyLines;
  const auto [entry, added] =
      keys_.try_emplace(KeyName{section, parsed.name}, KeyLines{line, line});
  if (!added) {
    nextDuplicate_.emplace(entry->second.last, line);
    entry->second.last = line;
  }
}

// Keys only ever go right after this line, so the blank lines stepped over here stay behind
// it for good and no line is stepped over twice: deletions cost constant time on average.
LineId IniDocument::LastNonBlankBefore(LineId line) const {
  LineId before = lines_.Previous(line);
  while (ParseLine(lines_.Content(before)).kind == LineKind::kBlank) {
    before = lines_.Previous(before);
  }
  return before;
}

}  // namespace chapmark::ini
