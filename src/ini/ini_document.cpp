#include "ini/ini_document.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace chapmark::ini {
namespace {

// The bytes a name may not hold, and those a value may not hold, as tables: a write checks
// its few short names and value in one pass each, where a search for every byte sought would
// set out up to six times.
using ByteSet = std::array<bool, 256>;

constexpr ByteSet MakeByteSet(std::string_view bytes) {
  ByteSet set{};
  for (const char byte : bytes) {
    set[static_cast<unsigned char>(byte)] = true;
  }
  return set;
}

constexpr ByteSet kNotInNames = MakeByteSet(std::string_view("=[]\r\n\0", 6));
constexpr ByteSet kNotInValues = MakeByteSet(std::string_view("\r\n\0", 3));

bool HoldsAnyOf(std::string_view text, const ByteSet& bytes) {
  return std::any_of(text.begin(), text.end(),
                     [&bytes](char byte) { return bytes[static_cast<unsigned char>(byte)]; });
}

// Refuses what the program never writes and what would not read back as written; otherwise
// the index would no longer describe the bytes.
bool IsWritableName(std::string_view name) {
  return !HoldsAnyOf(name, kNotInNames) && TrimIniBlanks(name).size() == name.size();
}

void RequireWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsWritableName(section) || !IsWritableName(key) || key.starts_with(';') ||
      HoldsAnyOf(value, kNotInValues)) {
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
  // The key lines of the current section. They are indexed once it ends: its index is then
  // made at its full size at once, instead of growing step by step over a million keys.
  std::vector<LineId> keyLines;
  const auto indexKeyLines = [this, &current, &keyLines] {
    if (current.has_value()) {
      IndexKeyLines(*current, keyLines);
    }
    keyLines.clear();
  };
  for (LineId line = lines_.First(); line != kNoLine; line = lines_.Next(line)) {
    const ParsedLine parsed = ParseLine(lines_.Content(line));
    if (parsed.kind == LineKind::kSection) {
      indexKeyLines();
      current = sectionIds_.contains(parsed.name) ? std::nullopt
                                                  : std::optional(AddSection(parsed, line));
    } else if (current.has_value() && AdoptLine(*current, parsed, line)) {
      keyLines.push_back(line);
    }
  }
  indexKeyLines();
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  return std::string(FindValue(section, key).value_or(StripQuotes(defaultValue)));
}

std::optional<std::string_view> IniDocument::FindValue(std::string_view section,
                                                       std::string_view key) const {
  const Section* found = FindSection(section);
  const LineId line = found == nullptr ? kNoLine : FindKey(*found, key);
  if (line == kNoLine) {
    return std::nullopt;
  }
  return StripQuotes(KeyValue(lines_.Content(line)));
}

bool IniDocument::SectionHasKeys(std::string_view section) const {
  const Section* found = FindSection(section);
  return found != nullptr && found->keyLines > 0;
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  SectionId id = 0;
  if (const std::optional<SectionId> known = FindSectionId(section)) {
    id = *known;
    if (const LineId line = FindKey(sections_[id], key); line != kNoLine) {
      const std::string_view content = lines_.Content(line);
      // The name keeps the file's spelling; indentation and spacing around "=" go.
      const std::string_view name = KeyName(content);
      // A rewrite that changes nothing, as a program writing back what it read makes for
      // every key, builds no new line.
      if (IsKeyLine(content, name, value)) {
        return false;
      }
      lines_.SetContent(line, KeyLine(name, value));
      return true;
    }
  } else {
    std::string header;
    header.reserve(section.size() + 2);
    header.append(1, '[').append(section).append(1, ']');
    const LineId line = lines_.InsertAfter(lines_.Last(), std::move(header));
    id = AddSection(ParseLine(lines_.Content(line)), line);
  }
  const LineId line = lines_.InsertAfter(sections_[id].lastNonBlank, KeyLine(key, value));
  const ParsedLine parsed = ParseLine(lines_.Content(line));
  AdoptLine(id, parsed, line);
  // The key was not found, so the new line is the first of its name.
  sections_[id].keys.Add(lines_, parsed.name, line);
  MarkIndexed(line, true);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const std::optional<SectionId> known = FindSectionId(section);
  if (!known) {
    return false;
  }
  Section& owner = sections_[*known];
  const LineId line = FindKey(owner, key);
  if (line == kNoLine) {
    return false;
  }
  LineId next = kNoLine;
  if (const auto duplicate = nextDuplicate_.find(line); duplicate != nextDuplicate_.end()) {
    next = duplicate->second;
    nextDuplicate_.erase(duplicate);
    MarkIndexed(next, true);
  }
  owner.keys.Replace(lines_, key, next);
  MarkIndexed(line, false);
  owner.lastFound = kNoLine;
  if (owner.lastNonBlank == line) {
    owner.lastNonBlank = LastNonBlankBefore(line);
  }
  --owner.keyLines;
  lines_.Remove(line);
  return true;
}

std::optional<IniDocument::SectionId> IniDocument::FindSectionId(std::string_view section) const {
  if (lastSection_ < sections_.size() && NamesEqual(sections_[lastSection_].name, section)) {
    return lastSection_;
  }
  const auto known = sectionIds_.find(section);
  if (known == sectionIds_.end()) {
    return std::nullopt;
  }
  lastSection_ = known->second;
  return lastSection_;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view section) const {
  const std::optional<SectionId> known = FindSectionId(section);
  return known ? &sections_[*known] : nullptr;
}

// Programs read and write the keys of a section mostly in the order of the file, a million
// of them in a large project; the line after the one found last then holds the key, and
// trying it first saves a look-up in an index far larger than any cache. It counts only when
// it is the line the index would give: a key line of the same section and the first of its
// name there.
LineId IniDocument::FindKey(const Section& section, std::string_view key) const {
  LineId line = kNoLine;
  if (section.lastFound != kNoLine) {
    line = lines_.Next(section.lastFound);
  }
  if (line == kNoLine || line >= indexed_.size() || !indexed_[line] ||
      !NamesEqual(KeyName(lines_.Content(line)), key)) {
    line = section.keys.Find(lines_, key);
  }
  if (line != kNoLine) {
    section.lastFound = line;
  }
  return line;
}

void IniDocument::MarkIndexed(LineId line, bool indexed) {
  if (line >= indexed_.size()) {
    // Doubling: the lines of a file come here one by one as it is read.
    indexed_.resize(std::max(std::size_t{line} + 1, 2 * indexed_.size()));
  }
  indexed_[line] = indexed;
}

IniDocument::SectionId IniDocument::AddSection(const ParsedLine& header, LineId line) {
  const SectionId id = sections_.size();
  sections_.push_back({header.name, line, line, 0, {}});
  sectionIds_.emplace(header.name, id);
  return id;
}

// Records a line of the first section of its name, `parsed` being its reading; returns
// whether it is a key line, which the caller then indexes.
bool IniDocument::AdoptLine(SectionId section, const ParsedLine& parsed, LineId line) {
  if (parsed.kind == LineKind::kBlank) {
    return false;
  }
  Section& owner = sections_[section];
  owner.lastNonBlank = line;
  if (parsed.kind != LineKind::kKey) {
    return false;
  }
  ++owner.keyLines;
  return true;
}

// Indexes `keyLines`, the key lines of `section` as read, in file order: the first line of
// each name is the one found, the later ones follow it in `nextDuplicate_`.
void IniDocument::IndexKeyLines(SectionId section, const std::vector<LineId>& keyLines) {
  std::unordered_map<LineId, LineId> lastDuplicate;  // from a key's first line
  sections_[section].keys.AddAll(
      lines_, keyLines, [this, &lastDuplicate](LineId line, LineId first) {
        if (first == kNoLine) {
          MarkIndexed(line, true);
          return;
        }
        LineId& last = lastDuplicate.try_emplace(first, first).first->second;
        nextDuplicate_.emplace(last, line);
        last = line;
      });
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
