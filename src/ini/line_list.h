#pragma once

#include <deque>
#include <list>
#include <string>
#include <string_view>

namespace chapmark::ini {

/// The bytes of a text file as a list of lines, each with its own line break, so that lines
/// can be changed, inserted and removed in constant time and every untouched byte is written
/// back as it was read.
class LineList {
 public:
  /// One line: its bytes, and the break that ends it ("\r\n", "\n", "\r", or none for a last
  /// line without one). Both views stay valid for the life of the list, also once the line is
  /// changed or removed.
  struct Line {
    std::string_view content;
    std::string_view lineBreak;
  };
  using Iterator = std::list<Line>::iterator;

  /// Cuts `bytes` into lines at CR LF, LF and CR; a last line without a break counts. A UTF-8
  /// byte-order mark at the start belongs to no line and is kept in front of the first.
  explicit LineList(std::string bytes);

  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  LineList(LineList&&) noexcept = default;
  LineList& operator=(LineList&&) noexcept = default;
  ~LineList() = default;

  /// The first line, or `end()` when there is none.
  Iterator begin() { return lines_.begin(); }
  /// Past the last line.
  Iterator end() { return lines_.end(); }

  /// Gives `line` the bytes `content` (no line break in it), keeping its own line break.
  void SetContent(Iterator line, std::string content);

  /// Inserts a line of `content` (no line break in it) before `position` and returns it. The
  /// new line ends like the first line read (CR LF when none had a break); a line without a
  /// break before it gets one first.
  Iterator InsertBefore(Iterator position, std::string content);

  /// Takes `line` out of the list.
  void Remove(Iterator line);

  /// The byte-order mark, then every line with its line break, in order.
  std::string Join() const;

 private:
  std::string_view Store(std::string content);

  // The bytes read, then the contents of every line set or inserted since. Nothing stored is
  // ever changed or dropped, and a deque does not move its elements, so views stay valid.
  std::deque<std::string> storage_;
  std::string_view byteOrderMark_;
  std::string_view newLineBreak_ = "\r\n";
  std::list<Line> lines_;
};

}  // namespace chapmark::ini
