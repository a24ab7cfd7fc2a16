#include "ini/line_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace chapmark::ini {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The position of the first `byte` in `text` from `start` on, or the size of `text`.
std::size_t FindOrEnd(std::string_view text, char byte, std::size_t start) {
  return std::min(text.find(byte, start), text.size());
}

}  // namespace

LineList::LineList(std::string bytes) {
  const std::string_view text = Store(std::move(bytes));
  std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  byteOrderMark_ = text.substr(0, start);
  lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  // A line ends at its first CR or LF. Searching for each byte alone is fast; the next LF is
  // kept, so that a file broken by CR alone is still read in one pass.
  std::size_t lineFeed = FindOrEnd(text, '\n', start);
  while (start < text.size()) {
    if (lineFeed < start) {
      lineFeed = FindOrEnd(text, '\n', start);
    }
    const std::size_t end = FindOrEnd(text.substr(0, lineFeed), '\r', start);
    Line line{text.substr(start, end - start)};
    start = end;
    if (start < text.size() && text[start] == '\r') {
      ++start;
      line.lineBreak = LineBreak::kCr;
    }
    if (start < text.size() && text[start] == '\n') {
      ++start;
      line.lineBreak = line.lineBreak == LineBreak::kCr ? LineBreak::kCrLf : LineBreak::kLf;
    }
    line.previous = last_;
    Link(line);
  }
  if (first_ != kNoLine && lines_[first_].lineBreak != LineBreak::kNone) {
    newLineBreak_ = lines_[first_].lineBreak;
  }
}

void LineList::SetContent(LineId line, std::string content) {
  lines_[line].content = Store(std::move(content));
}

LineId LineList::InsertAfter(LineId line, std::string content) {
  if (line != kNoLine && lines_[line].lineBreak == LineBreak::kNone) {
    lines_[line].lineBreak = newLineBreak_;
  }
  return Link({Store(std::move(content)), line, kNoLine, newLineBreak_});
}

void LineList::Remove(LineId line) {
  const Line& gone = lines_[line];
  (gone.previous == kNoLine ? first_ : lines_[gone.previous].next) = gone.next;
  (gone.next == kNoLine ? last_ : lines_[gone.next].previous) = gone.previous;
}

std::string LineList::Join() const {
  std::size_t size = byteOrderMark_.size();
  for (LineId line = first_; line != kNoLine; line = lines_[line].next) {
    size += lines_[line].content.size() + BreakBytes(lines_[line].lineBreak).size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes += byteOrderMark_;
  for (LineId line = first_; line != kNoLine; line = lines_[line].next) {
    bytes += lines_[line].content;
    bytes += BreakBytes(lines_[line].lineBreak);
  }
  return bytes;
}

std::string_view LineList::BreakBytes(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kLf:
      return "\n";
    case LineBreak::kCrLf:
      return "\r\n";
    case LineBreak::kNone:
      break;
  }
  return {};
}

std::string_view LineList::Store(std::string content) {
  return storage_.emplace_back(std::move(content));
}

// Puts `line` into the list after `line.previous` (first when that is kNoLine), taking the
// place of whatever followed there.
LineId LineList::Link(Line line) {
  if (lines_.size() >= kNoLine) {
    throw std::bad_alloc();
  }
  const auto id = static_cast<LineId>(lines_.size());
  line.next = line.previous == kNoLine ? first_ : lines_[line.previous].next;
  (line.previous == kNoLine ? first_ : lines_[line.previous].next) = id;
  (line.next == kNoLine ? last_ : lines_[line.next].previous) = id;
  lines_.push_back(line);
  return id;
}

}  // namespace chapmark::ini
