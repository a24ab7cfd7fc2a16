#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace chapmark::ini {

/// Names a line of a `LineList`; stays valid for the life of the list, even once removed.
/// Four bytes keep the line table and the key index small; a file of more lines than they
/// count would need more memory than any machine has for its table.
using LineId = std::uint32_t;

/// No line: before the first and after the last one.
inline constexpr LineId kNoLine = std::numeric_limits<LineId>::max();

/// The bytes of a text file as a linked list of lines, each with its own line break, so that
/// lines can be changed, inserted and removed in constant time and every untouched byte is
/// written back as it was read.
class LineList {
 public:
  /// Cuts `bytes` into lines at CR LF, LF and CR; a last line without a break counts. A UTF-8
  /// byte-order mark at the start belongs to no line and is kept in front of the first.
  explicit LineList(std::string bytes);

  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  LineList(LineList&&) noexcept = default;
  LineList& operator=(LineList&&) noexcept = default;
  ~LineList() = default;

  /// The first line, or `kNoLine` when there is none.
  LineId First() const { return first_; }
  /// The last line, or `kNoLine` when there is none.
  LineId Last() const { return last_; }
  /// The line after `line` (a line in the list), or `kNoLine`.
  LineId Next(LineId line) const { return lines_[line].next; }
  /// The line before `line` (a line in the list), or `kNoLine`.
  LineId Previous(LineId line) const { return lines_[line].previous; }

  /// The bytes of `line` without its line break. The view stays valid for the life of the
  /// list, also after the line is changed or removed.
  std::string_view Content(LineId line) const { return lines_[line].content; }

  /// Gives `line` the bytes `content` (no line break in it), keeping its own line break.
  void SetContent(LineId line, std::string content);

  /// Inserts a line of `content` (no line break in it) after `line`, or first when `line` is
  /// `kNoLine`, and returns it. The new line ends like the first line read (CR LF when none
  /// had a break); a line without a break before it gets one first.
  LineId InsertAfter(LineId line, std::string content);

  /// Takes `line` (a line in the list) out of the list.
  void Remove(LineId line);

  /// Gives `write` the byte-order mark, then every line with its line break, in order, in
  /// pieces: the lines kept as they were read go out straight from the bytes read, in runs
  /// as long as no edit breaks them; the rest is gathered into pieces of a moderate size.
  void WriteTo(const std::function<void(std::string_view)>& write) const;

  /// All that `WriteTo` gives, in one string.
  std::string Join() const;

 private:
  enum class LineBreak : std::uint8_t { kNone, kCr, kLf, kCrLf };

  struct Line {
    std::string_view content;
    LineId previous = kNoLine;
    LineId next = kNoLine;
    LineBreak lineBreak = LineBreak::kNone;
    // The content and its line break stand together in the bytes read, as read.
    bool asRead = false;
  };

  static std::string_view BreakBytes(LineBreak lineBreak);
  std::string_view Store(std::string content);
  LineId Link(Line line);

  // The bytes read, then the contents of every line set or inserted since. Nothing stored is
  // ever changed or dropped, and a deque does not move its elements, so views stay valid.
  std::deque<std::string> storage_;
  std::string_view byteOrderMark_;
  std::vector<Line> lines_;
  LineId first_ = kNoLine;
  LineId last_ = kNoLine;
  LineBreak newLineBreak_ = LineBreak::kCrLf;
};

}  // namespace chapmark::ini
