#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <variant>

namespace chapmark::ini {

/// How a line of a text file ends.
enum class LineBreak : std::uint8_t { kNone, kCr, kLf, kCrLf };

/// One line of a text file and its own line break, so that a line no edit touches is written
/// back exactly as it was read.
struct TextLine {
  /// The bytes without the line break: a view of the bytes read, or the bytes written.
  std::variant<std::string_view, std::string> bytes;
  LineBreak lineBreak = LineBreak::kNone;

  std::string_view Content() const;
};

/// Lines in file order; a line stays where it is in memory until it is removed.
using TextLines = std::list<TextLine>;

/// Cuts `text` into lines at CR LF, LF and CR; a last line without a break counts. The lines
/// view `text`.
TextLines SplitLines(std::string_view text);

/// The bytes of `lineBreak`.
std::string_view BreakBytes(LineBreak lineBreak);

}  // namespace chapmark::ini
