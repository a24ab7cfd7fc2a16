#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace chapmark::ini {

/// The bytes of a text file as a list of lines, each with its own line break, so that lines
/// can be changed, inserted and removed in constant time and every untouched byte is written
/// back as it was read. The list views the bytes it was made from, which must outlast it.
class LineList {
 public:
  /// A line of the list. It names the same line until that line is removed, however many
  /// others are inserted or removed meanwhile.
  using Line = std::uint32_t;

  /// Cuts `bytes` into lines at CR LF, LF and CR; a last line without a break counts. A UTF-8
  /// byte-order mark at the start belongs to no line and is kept in front of the first.
  explicit LineList(std::string_view bytes);

  /// The first line, or `End()` when there is none.
  Line First() const { return nodes_[kEnd].next; }
  /// Past the last line; the line before it is the last one.
  static constexpr Line End() { return kEnd; }
  /// The line after `line`.
  Line Next(Line line) const { return nodes_[line].next; }
  /// The line before `line`; `End()` before the first.
  Line Previous(Line line) const { return nodes_[line].previous; }

  /// The bytes of `line` without its line break. The view lasts as long as the list, also
  /// once the line is changed or removed.
  std::string_view Content(Line line) const { return nodes_[line].content; }

  /// Gives `line` the bytes of `pieces` one after the other (no line break in them), keeping
  /// its own line break.
  void SetContent(Line line, std::initializer_list<std::string_view> pieces);

  /// Inserts a line of the bytes of `pieces` (no line break in them) before `position` and
  /// returns it. The new line ends like the first line read (CR LF when none had a break); a
  /// line without a break before it gets one first.
  Line InsertBefore(Line position, std::initializer_list<std::string_view> pieces);

  /// Takes `line` out of the list.
  void Remove(Line line);

  /// The byte-order mark, then every line with its line break, in order.
  std::string Join() const;

 private:
  enum class LineBreak : std::uint8_t { kNone, kCr, kLf, kCrLf };

  // A line and its neighbours, linked by their places in `nodes_`; `nodes_[kEnd]` stands
  // before the first line and after the last, so that no end needs a case of its own.
  struct Node {
    std::string_view content;
    Line next = kEnd;
    Line previous = kEnd;
    LineBreak lineBreak = LineBreak::kNone;
  };

  static constexpr Line kEnd = 0;

  static std::string_view BreakBytes(LineBreak lineBreak);
  Line Link(Line position, std::string_view content, LineBreak lineBreak);
  std::string_view Store(std::initializer_list<std::string_view> pieces);

  std::string_view byteOrderMark_;
  LineBreak newLineBreak_ = LineBreak::kCrLf;
  // A deque, as lines are added after the file is read: it never moves what it holds into
  // fresh memory to make room, however long the list grows.
  std::deque<Node> nodes_;
  // The contents of every line set or inserted, in blocks that are filled but never grown, so
  // that views of them stay valid; nothing stored is ever dropped.
  std::deque<std::vector<char>> storage_;
};

}  // namespace chapmark::ini
