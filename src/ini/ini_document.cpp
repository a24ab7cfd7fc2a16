#include "ini/ini_document.h"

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

IniDocument::IniDocument(std::string bytes)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))) {
  const std::string_view text = ownUtils::WithoutByteOrderMark(*bytes_);
  hasByteOrderMark_ = text.size() != bytes_->size();
  lines_ = SplitLines(text);
  if (!lines_.empty() && lines_.front().Break() != LineBreak::kNone) {
    newLineBreak_ = lines_.front().Break();
  }
  // Lines before the first header, and in a later section of a name already seen, are kept
  // but never found.
  Section* current = nullptr;
  for (Line line = lines_.begin(); line != lines_.end(); ++line) {
    const ParsedLine parsed = ParseLine(line->Content());
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] =
          sections_.try_emplace(std::string(parsed.name), Section{line, line, {}, {}});
      current = added ? &section->second : nullptr;
    } else if (current != nullptr && parsed.kind != LineKind::kBlank) {
      current->lastNonBlank = line;
      if (parsed.kind == LineKind::kKey) {
        current->AddKeyLine(parsed.name, line);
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
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return std::nullopt;
  }
  const auto keyLine = owner->second.keys.find(key);
  if (keyLine == owner->second.keys.end()) {
    return std::nullopt;
  }
  return std::string(ParseLine((*keyLine)->Content()).value);
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  RequireWritable(section, key, value);
  auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    const Line header = InsertLine(lines_.end(), HeaderLine(section));
    owner = sections_.try_emplace(std::string(section), Section{header, header, {}, {}}).first;
  }
  Section& found = owner->second;
  if (const auto keyLine = found.keys.find(key); keyLine != found.keys.end()) {
    TextLine& line = **keyLine;
    // The name keeps the file's spelling, by which the index finds the line; indentation and
    // spacing around "=" go.
    std::string content = KeyLine(ParseLine(line.Content()).name, value);
    // A write of the value a line holds already, as a program writing back what it read
    // makes for every key, leaves the line as it was read.
    if (content == line.Content()) {
      return false;
    }
    line.SetContent(std::move(content));
    return true;
  }
  found.lastNonBlank = InsertLine(std::next(found.lastNonBlank), KeyLine(key, value));
  found.keys.insert(found.lastNonBlank);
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
  const Line line = *keyLine;
  found.keys.erase(keyLine);
  if (const auto later = found.laterLines.find(key); later != found.laterLines.end()) {
    found.keys.insert(later->second.front());
    later->second.pop_front();
    if (later->second.empty()) {
      found.laterLines.erase(later);
    }
  }
  if (found.lastNonBlank == line) {
    found.lastNonBlank = LastNonBlankBefore(line);
  }
  lines_.erase(line);
  return true;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto owner = sections_.find(section);
  if (owner == sections_.end()) {
    return names;
  }
  const Section& found = owner->second;
  for (Line line = std::next(found.header); line != lines_.end(); ++line) {
    const ParsedLine parsed = ParseLine(line->Content());
    if (parsed.kind == LineKind::kSection) {
      break;
    }
    // Only the first line of a name is in the index; a later duplicate is not a name anew.
    if (parsed.kind == LineKind::kKey && *found.keys.find(parsed.name) == line) {
      names.emplace_back(parsed.name);
    }
  }
  return names;
}

std::string IniDocument::Serialize() const {
  const std::string_view mark =
      hasByteOrderMark_ ? ownUtils::kUtf8ByteOrderMark : std::string_view();
  // Sized first: grown as it is appended, the text would take up to twice its bytes at the end.
  std::size_t size = mark.size();
  for (const TextLine& line : lines_) {
    size += line.Bytes().size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes.append(mark);
  for (const TextLine& line : lines_) {
    bytes.append(line.Bytes());
  }
  return bytes;
}

void IniDocument::Section::AddKeyLine(std::string_view name, Line line) {
  if (!keys.insert(line).second) {
    laterLines[std::string(name)].push_back(line);
  }
}

// Places a line of `content` before `position`, ending like the file's first line; a last
// line without a break before it gets one first.
IniDocument::Line IniDocument::InsertLine(Line position, std::string content) {
  if (position != lines_.begin() && std::prev(position)->Break() == LineBreak::kNone) {
    std::prev(position)->SetBreak(newLineBreak_);
  }
  return lines_.emplace(position, std::move(content), newLineBreak_);
}

// Keys only ever go right after this line, so the blank lines stepped over here stay behind
// it for good and no line is stepped over twice: deletions cost constant time on average.
IniDocument::Line IniDocument::LastNonBlankBefore(Line line) const {
  Line before = std::prev(line);
  while (ParseLine(before->Content()).kind == LineKind::kBlank) {
    --before;
  }
  return before;
}

}  // namespace chapmark::ini
