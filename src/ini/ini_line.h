#pragma once

#include <cstdint>
#include <string_view>

// How the profile functions of Windows read one line of an INI file. Everything that decides
// what a line means lives here, so that loading a file and re-reading a line just written give
// the same answer.
namespace chapmark::ini {

/// What a line is to a reader.
enum class LineKind : std::uint8_t {
  kBlank,    ///< empty once the blanks are trimmed; never matches and never anchors a new key
  kComment,  ///< starts with ";" after trimming
  kSection,  ///< starts with "[" after trimming
  kKey,      ///< any other line holding "="
  kOther,    ///< any other line: read past, yet it belongs to its section like a comment
};

/// A line as a reader sees it; the name views the line's own bytes.
struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;  ///< the section name of a header, the key name of a key line
};

/// True for the bytes that the profile functions trim: 0x09 to 0x0D, 0x20 and 0x1A.
bool IsIniBlank(char c);

/// `text` without its leading and trailing blanks.
std::string_view TrimIniBlanks(std::string_view text);

/// Classifies `content`, the bytes of one line without its line break, and finds its name.
/// A NUL byte ends the name that holds it, once the name's blanks are trimmed.
ParsedLine ParseLine(std::string_view content);

/// The key name of `content`, a line that `ParseLine` reads as a key line; the same as its
/// `name`, without reading the value.
std::string_view KeyName(std::string_view content);

/// The value of `content`, a line that `ParseLine` reads as a key line: trimmed, quotes still
/// on, ended by a NUL byte it holds. Apart from the name, as only a read needs it: the value
/// is most of a key line.
std::string_view KeyValue(std::string_view content);

/// Whether `content` is exactly `name=value`, the line a write of `value` to the key `name`
/// makes.
bool IsKeyLine(std::string_view content, std::string_view name, std::string_view value);

/// `value` without one pair of equal quotes (`"` or `'`) around it, when it has two or more
/// bytes and starts and ends with the same quote.
std::string_view StripQuotes(std::string_view value);

}  // namespace chapmark::ini
