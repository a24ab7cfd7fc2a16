#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace chapmark::ini {

/// How a line of a text file ends.
enum class LineBreak : std::uint8_t { kNone, kCr, kLf, kCrLf };

/// One line of a text file with its own line break, so that a line no edit touches is written
/// back exactly as it was read.
class TextLine {
 public:
  /// A line of the bytes read: `bytes` views the line and its break.
  explicit TextLine(std::string_view bytes) : bytes_(bytes) {}
  /// A line made anew of `content`, then `lineBreak`.
  TextLine(std::string content, LineBreak lineBreak);

  /// The bytes of the line and its break, as they are written.
  std::string_view Bytes() const;
  /// The bytes of the line without its break.
  std::string_view Content() const;
  LineBreak Break() const;

  void SetContent(std::string content) { *this = TextLine(std::move(content), Break()); }
  void SetBreak(LineBreak lineBreak) { *this = TextLine(std::string(Content()), lineBreak); }

 private:
  // A view of the bytes read, or the bytes written, in either case with the break at their end:
  // a break of its own beside them would take a line in the list from 64 to 80 bytes of memory.
  std::variant<std::string_view, std::string> bytes_;
};

/// Lines in file order; a line stays where it is in memory until it is removed.
using TextLines = std::list<TextLine>;

/// Cuts `text` into lines at CR LF, LF and CR; a last line without a break counts. The lines
/// view `text`.
TextLines SplitLines(std::string_view text);

/// The number of lines `SplitLines` cuts `text` into, counted without making them.
std::size_t CountLines(std::string_view text);

/// The bytes of `lineBreak`.
std::string_view BreakBytes(LineBreak lineBreak);

}  // namespace chapmark::ini
