#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ini/text_lines.h"

namespace chapmark::ini {

/// The contents of an INI file in memory, read as the profile functions of Windows read it
/// and edited in place of its lines: every byte that no edit touches is kept. Each read,
/// write and delete is a hash look-up, so a whole conversion is linear in its input.
class IniDocument {
 public:
  /// Reads the whole contents `bytes` of a file (empty for a file that does not exist).
  explicit IniDocument(std::string bytes);

  // The index refers to the document's own lines, which a move hands over and a copy would not.
  IniDocument(IniDocument&&) noexcept = default;
  IniDocument& operator=(IniDocument&&) noexcept = default;
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;

  /// The value of `key` in the first section named `section`, or `defaultValue` when there
  /// is no such key; either loses one pair of quotes around it.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  /// The value of `key` in the first section named `section` without one pair of quotes
  /// around it, or nothing when there is no such key.
  std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;

  /// Whether the file has a section named `section`, with keys or without.
  bool HasSection(std::string_view section) const;

  /// The key names of the first section named `section` in file order, each name once, spelled
  /// as its first line spells it: the line that a read, write or delete of the name finds.
  /// Empty when there is no such section.
  std::vector<std::string> KeyNames(std::string_view section) const;

  /// Sets `key` in `section` to exactly `value`: rewrites the key's line, or adds it after the
  /// last non-blank line of the section, or adds the section at the end. Returns whether any
  /// byte changed. Throws `std::invalid_argument` for a name holding "=", "[", "]", CR, LF or
  /// NUL or one that would read back otherwise (blanks at either end, a key starting with
  /// ";"), and for a value holding CR, LF or NUL: the program writes only names and values
  /// of its own, so these are programming errors.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

  /// Removes the line of `key` in `section`, after which a later duplicate of it is the one
  /// found. Returns whether any byte changed (false for a missing key).
  bool DeleteKey(std::string_view section, std::string_view key);

  /// The bytes of the file as edited.
  std::string Serialize() const;

 private:
  using Line = TextLines::iterator;

  // The first section of a name; later sections of the same name are never read or written.
  struct Section {
    Line header;
    Line lastNonBlank;  // new keys go right after it
    // By folded key name, the lines of that name in file order: the first is the one read,
    // written and deleted, and when it goes the next takes its place.
    std::unordered_map<std::string, std::list<Line>> keys;
  };

  Line InsertLine(Line position, std::string content);
  Line LastNonBlankBefore(Line line) const;

  bool hasByteOrderMark_ = false;
  LineBreak newLineBreak_ = LineBreak::kCrLf;
  TextLines lines_;
  std::unordered_map<std::string, Section> sections_;  // by folded name
};

}  // namespace chapmark::ini
