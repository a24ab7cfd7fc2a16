#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the profile functions of Windows read one line of an INI file and match its names.
// Everything that decides what a line means lives here, so that loading a file and re-reading
// a line just written give the same answer.
namespace chapmark::ini {

/// What a line is to a reader.
enum class LineKind : std::uint8_t {
  kBlank,    ///< empty once the blanks are trimmed; never matches and never anchors a new key
  kComment,  ///< starts with ";" after trimming
  kSection,  ///< starts with "[" after trimming
  kKey,      ///< any other line holding "="
  kOther,    ///< any other line: read past, yet it belongs to its section like a comment
};

/// A line as a reader sees it; name and value view the line's own bytes.
struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   ///< the section name of a header, the key name of a key line
  std::string_view value;  ///< the value of a key line, as a read gives it
};

/// `text` without its leading and trailing blanks: 0x09 to 0x0D, 0x20 and 0x1A.
std::string_view TrimIniBlanks(std::string_view text);

/// Classifies `content`, the bytes of one line without its line break, and finds its name and
/// value. Each is trimmed, then ended by a NUL byte it holds; the value then loses one pair of
/// quotes around it.
ParsedLine ParseLine(std::string_view content);

/// `value` without one pair of equal quotes (`"` or `'`) around it, when it has two or more
/// bytes and starts and ends with the same quote.
std::string_view StripQuotes(std::string_view value);

/// `name` with the letters A to Z in lower case and every other byte as it is (no locale, no
/// UTF-8): two names match exactly when their folded forms are equal.
std::string FoldedName(std::string_view name);

}  // namespace chapmark::ini
