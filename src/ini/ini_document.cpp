#include "ini/ini_document.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "ini/ini_line.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::ini {
namespace {

using std::string_view_literals::operator""sv;

// Refuses what the program never writes and what would not read back as written; otherwise
// the index would no longer describe the bytes.
bool IsWritableName(std::string_view name) {
  return name.find_first_of("=[]\r\n\0"sv) == std::string_view::npos && TrimIniBlanks(name) == name;
}

void RequireWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsWritableName(section) || !IsWritableName(key) || key.starts_with(';') ||
      value.find_first_of("\r\n\0"sv) != std::string_view::npos) {
    throw std::invalid_argument("INI name or value that cannot be written");
  }
}

std::string HeaderLine(std::string_view section) {
  std::string line = "[";
  line += section;
  line += ']';
  return line;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

}  // namespace

IniDocument::IniDocument(std::string bytes) {
  const std::string_view text = ownUtils::WithoutByteOrderMark(bytes);
  hasByteOrderMark_ = text.size() != bytes.size();
  lines_ = SplitLines(text);
  // The lines own copies of their bytes: the bytes read go before the index takes its memory.
  std::string().swap(bytes);
  if (!lines_.empty() && lines_.front().lineBreak != LineBreak::kNone) {
    newLineBreak_ = lines_.front().lineBreak;
  }
  // Lines before the first header, and in a later section of a name already seen, are kept
  // but never found.
  Section* current = nullptr;
  for (Line line = lines_.begin(); line != lines_.end(); ++line) {
    const ParsedLine parsed = ParseLine(line->content);
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] =
          sections_.try_emplace(FoldedName(parsed.name), Section{line, line, {}});
      current = added ? &section->second : nullptr;
    } else if (current != nullptr && parsed.kind != LineKind::kBlank) {
      current->lastNonBlank = line;
      if (parsed.kind == LineKind::kKey) {
        current->keys[FoldedName(parsed.name)].push_back(line);
      }
    }
  }
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  return FindValue(section, key).value_or(std::string(StripQuotes(defaultValue)));
}

std::optional<std::string> IniDocument::FindValue(std::string_view section,
                                                  std::string_view key) const {
  const auto owner = sections_.find(FoldedName(section));
  if (owner == sections_.end()) {
    return std::nullopt;
  }
  const auto keyLines = owner->second.keys.find(FoldedName(key));
  if (keyLines == owner->second.keys.end()) {
    return std::nullopt;
  }
  return std::string(ParseLine(keyLines->second.front()->content).value);
}

// The key lines of a section are the lines from its header to the next header: those the
// constructor indexed and those written since right after one of them.
bool IniDocument::HasSection(std::string_view section) const {
  return sections_.contains(FoldedName(section));
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto owner = sections_.find(FoldedName(section));
  if (owner == sections_.end()) {
    return names;
  }
  const Section& found = owner->second;
  for (auto line = std::next(found.header); line != lines_.end(); ++line) {
    const ParsedLine parsed = ParseLine(line->content);
    if (parsed.kind == LineKind::kSection) {
      break;
    }
    if (parsed.kind == LineKind::kKey && found.keys.at(FoldedName(parsed.name)).front() == line) {
      names.emplace_back(parsed.name);
    }
  }
  return names;
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  std::string foldedSection = FoldedName(section);
  auto owner = sections_.find(foldedSection);
  if (owner == sections_.end()) {
    const Line header = InsertLine(lines_.end(), HeaderLine(section));
    owner = sections_.try_emplace(std::move(foldedSection), Section{header, header, {}}).first;
  }
  Section& found = owner->second;
  std::string foldedKey = FoldedName(key);
  if (const auto keyLines = found.keys.find(foldedKey); keyLines != found.keys.end()) {
    TextLine& line = *keyLines->second.front();
    // The name keeps the file's spelling; indentation and spacing around "=" go.
    std::string content = KeyLine(ParseLine(line.content).name, value);
    // A write of the value a line holds already, as a program writing back what it read
    // makes for every key, leaves the line as it was read.
    if (content == line.content) {
      return false;
    }
    line.content = std::move(content);
    return true;
  }
  found.lastNonBlank = InsertLine(std::next(found.lastNonBlank), KeyLine(key, value));
  found.keys[std::move(foldedKey)].push_back(found.lastNonBlank);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const auto owner = sections_.find(FoldedName(section));
  if (owner == sections_.end()) {
    return false;
  }
  Section& found = owner->second;
  const auto keyLines = found.keys.find(FoldedName(key));
  if (keyLines == found.keys.end()) {
    return false;
  }
  const Line line = keyLines->second.front();
  keyLines->second.pop_front();
  if (keyLines->second.empty()) {
    found.keys.erase(keyLines);
  }
  if (found.lastNonBlank == line) {
    found.lastNonBlank = LastNonBlankBefore(line);
  }
  lines_.erase(line);
  return true;
}

std::string IniDocument::Serialize() const {
  const std::string_view mark =
      hasByteOrderMark_ ? ownUtils::kUtf8ByteOrderMark : std::string_view();
  // Sized first: grown as it is appended, the text would take up to twice its bytes at the end.
  std::size_t size = mark.size();
  for (const TextLine& line : lines_) {
    size += line.content.size() + BreakBytes(line.lineBreak).size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes.append(mark);
  for (const TextLine& line : lines_) {
    bytes.append(line.content);
    bytes.append(BreakBytes(line.lineBreak));
  }
  return bytes;
}

// Places a line of `content` before `position`, ending like the file's first line; a last
// line without a break before it gets one first.
IniDocument::Line IniDocument::InsertLine(Line position, std::string content) {
  if (position != lines_.begin() && std::prev(position)->lineBreak == LineBreak::kNone) {
    std::prev(position)->lineBreak = newLineBreak_;
  }
  return lines_.insert(position, TextLine{std::move(content), newLineBreak_});
}

// Keys only ever go right after this line, so the blank lines stepped over here stay behind
// it for good and no line is stepped over twice: deletions cost constant time on average.
IniDocument::Line IniDocument::LastNonBlankBefore(Line line) const {
  Line before = std::prev(line);
  while (ParseLine(before->content).kind == LineKind::kBlank) {
    --before;
  }
  return before;
}

}  // namespace chapmark::ini
