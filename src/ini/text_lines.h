#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace chapmark::ini {

/// How a line of a text file ends.
enum class LineBreak : std::uint8_t { kNone, kCr, kLf, kCrLf };

/// One line of a text file with its own line break, so that a line no edit touches is written
/// back exactly as it was read.
struct TextLine {
  std::string content;  ///< the bytes of the line without its break
  LineBreak lineBreak = LineBreak::kNone;
};

/// Lines in file order; a line stays where it is in memory until it is removed.
using TextLines = std::list<TextLine>;

/// Cuts `text` into lines at CR LF, LF and CR; a last line without a break counts.
TextLines SplitLines(std::string_view text);

/// The number of lines `SplitLines` cuts `text` into, counted without making them.
std::size_t CountLines(std::string_view text);

/// The bytes of `lineBreak`.
std::string_view BreakBytes(LineBreak lineBreak);

}  // namespace chapmark::ini
