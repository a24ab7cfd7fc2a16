#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_line.h"
#include "ini/ini_names.h"
#include "ini/line_list.h"

namespace chapmark::ini {

/// The contents of an INI file in memory, read as the profile functions of Windows read it
/// and edited in place of its lines: every byte that no edit touches is kept. Each read,
/// write and delete is a hash look-up, constant time on average however large the file.
/// The document views the bytes it was read from, which must outlast it.
class IniDocument {
 public:
  /// Reads the whole contents `bytes` of a file (empty for a file that does not exist).
  explicit IniDocument(std::string_view bytes);

  /// The value of `key` in the first section named `section`, or `defaultValue` when there
  /// is no such key; either loses one pair of quotes around it.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  /// The value of `key` in the first section named `section` without one pair of quotes
  /// around it, or nothing when there is no such key. The view lasts as long as the document.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

  /// The number of key names in the first section named `section`, each name counted once
  /// however it is spelt and however often it stands there; 0 when there is no such section.
  std::size_t KeyCount(std::string_view section) const;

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
  std::string Serialize() const { return lines_.Join(); }

 private:
  using Line = LineList::Line;

  // The first section of a name; later sections of the same name are never read or written.
  // Its names view the lines' bytes, which stay put for the life of the document.
  struct Section {
    Line lastNonBlank = LineList::End();  // new keys go right after it
    // The first line of each key name: the one read and written.
    NameMap<Line> keys;
    // The further lines of a name that has more than one, the next first at the back, so that
    // deleting the first leaves the next one found.
    NameMap<std::vector<Line>> laterKeys;
  };

  const Line* FindKeyLine(std::string_view section, std::string_view key) const;
  static void AdoptLine(Section& section, const ParsedLine& parsed, Line line);
  Line LastNonBlankBefore(Line line) const;

  LineList lines_;
  NameMap<Section> sections_;
};

}  // namespace chapmark::ini
