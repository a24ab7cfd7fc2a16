#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ini/ini_line.h"
#include "ini/ini_names.h"
#include "ini/key_index.h"
#include "ini/line_list.h"

namespace chapmark::ini {

/// The contents of an INI file in memory, read as the profile functions of Windows read it
/// and edited in place of its lines: every byte that no edit touches is kept. Each read,
/// write and delete is a hash look-up, constant time on average however large the file.
/// Reads remember where they found their key, so even its const use is for one thread at a
/// time.
class IniDocument {
 public:
  /// Reads the whole contents `bytes` of a file (empty for a file that does not exist).
  explicit IniDocument(std::string bytes);

  /// The value of `key` in the first section named `section`, or `defaultValue` when there
  /// is no such key; either loses one pair of quotes around it.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  /// The value of `key` in the first section named `section` without one pair of quotes
  /// around it, or nothing when there is no such key. The view lasts as long as the document.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

  /// True when the first section named `section` has at least one key line.
  bool SectionHasKeys(std::string_view section) const;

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

  /// Gives `write` the bytes of the file as edited, in order, in pieces.
  void WriteTo(const std::function<void(std::string_view)>& write) const { lines_.WriteTo(write); }

 private:
  using SectionId = std::size_t;

  // The first section of a name; later sections of the same name are never read or written.
  struct Section {
    std::string_view name;  // views the header line, whose bytes never move
    LineId header = kNoLine;
    LineId lastNonBlank = kNoLine;  // new keys go right after it
    std::size_t keyLines = 0;
    KeyIndex keys;  // each key's first line; later ones continue in `nextDuplicate_`
    // The key line the last look-up found; the line after it is tried first next time.
    mutable LineId lastFound = kNoLine;
  };

  struct SectionNameHash {
    std::size_t operator()(std::string_view name) const { return NameHash(name); }
  };
  struct SectionNameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return NamesEqual(a, b); }
  };

  std::optional<SectionId> FindSectionId(std::string_view section) const;
  const Section* FindSection(std::string_view section) const;
  LineId FindKey(const Section& section, std::string_view key) const;
  void MarkIndexed(LineId line, bool indexed);
  SectionId AddSection(const ParsedLine& header, LineId line);
  bool AdoptLine(SectionId section, const ParsedLine& parsed, LineId line);
  void IndexKeyLines(SectionId section, const std::vector<LineId>& keyLines);
  LineId LastNonBlankBefore(LineId line) const;

  LineList lines_;
  std::vector<Section> sections_;
  // The views point into `lines_`, whose contents never move.
  std::unordered_map<std::string_view, SectionId, SectionNameHash, SectionNameEqual> sectionIds_;
  // Duplicate keys are rare, so their chains live apart from the lines.
  std::unordered_map<LineId, LineId> nextDuplicate_;
  // By line: whether the line is the one a section's index holds for its key name.
  std::vector<bool> indexed_;
  // The section the last look-up found: programs use one section for many keys in a row.
  mutable SectionId lastSection_ = 0;
};

}  // namespace chapmark::ini
