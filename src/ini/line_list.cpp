#include "ini/line_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ownutils/byte_order_mark.h"

namespace chapmark::ini {
namespace {

// The least room a block of stored contents gets: a few hundred key lines of a project.
constexpr std::size_t kStorageBlock = std::size_t{64} << 10;

}  // namespace

LineList::LineList(std::string_view bytes) {
  std::size_t start = bytes.size() - ownUtils::WithoutByteOrderMark(bytes).size();
  byteOrderMark_ = bytes.substr(0, start);
  nodes_.emplace_back();
  while (start < bytes.size()) {
    // A line ends at its first CR or LF, so the CR is sought only up to the next LF.
    const std::size_t lineFeed = std::min(bytes.find('\n', start), bytes.size());
    const std::size_t end = std::min(bytes.substr(0, lineFeed).find('\r', start), lineFeed);
    LineBreak lineBreak = LineBreak::kNone;
    if (bytes.substr(end).starts_with("\r\n")) {
      lineBreak = LineBreak::kCrLf;
    } else if (end < bytes.size()) {
      lineBreak = bytes[end] == '\r' ? LineBreak::kCr : LineBreak::kLf;
    }
    Link(End(), bytes.substr(start, end - start), lineBreak);
    start = end + BreakBytes(lineBreak).size();
  }
  if (First() != End() && nodes_[First()].lineBreak != LineBreak::kNone) {
    newLineBreak_ = nodes_[First()].lineBreak;
  }
}

void LineList::SetContent(Line line, std::initializer_list<std::string_view> pieces) {
  nodes_[line].content = Store(pieces);
}

LineList::Line LineList::InsertBefore(Line position,
                                      std::initializer_list<std::string_view> pieces) {
  const Line before = Previous(position);
  if (before != kEnd && nodes_[before].lineBreak == LineBreak::kNone) {
    nodes_[before].lineBreak = newLineBreak_;
  }
  return Link(position, Store(pieces), newLineBreak_);
}

void LineList::Remove(Line line) {
  const Node& node = nodes_[line];
  nodes_[node.previous].next = node.next;
  nodes_[node.next].previous = node.previous;
}

std::string LineList::Join() const {
  std::size_t size = byteOrderMark_.size();
  for (Line line = First(); line != End(); line = Next(line)) {
    size += nodes_[line].content.size() + BreakBytes(nodes_[line].lineBreak).size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes.append(byteOrderMark_);
  for (Line line = First(); line != End(); line = Next(line)) {
    bytes.append(nodes_[line].content).append(BreakBytes(nodes_[line].lineBreak));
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

// Places a line of `content` and `lineBreak` before `position` and returns it. Lines are numbered
// by their places in `nodes_`; more than a line can number is more than the program can hold.
LineList::Line LineList::Link(Line position, std::string_view content, LineBreak lineBreak) {
  if (nodes_.size() > std::numeric_limits<Line>::max()) {
    throw std::length_error("more lines than a line number can tell");
  }
  const auto line = static_cast<Line>(nodes_.size());
  const Line previous = Previous(position);
  nodes_.push_back({content, position, previous, lineBreak});
  nodes_[previous].next = line;
  nodes_[position].previous = line;
  return line;
}

std::string_view LineList::Store(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) {
    size += piece.size();
  }
  if (storage_.empty() || storage_.back().capacity() - storage_.back().size() < size) {
    storage_.emplace_back().reserve(std::max(kStorageBlock, size));
  }
  // Filled within its room, the block never moves its bytes.
  std::vector<char>& block = storage_.back();
  const std::size_t start = block.size();
  for (const std::string_view piece : pieces) {
    block.insert(block.end(), piece.begin(), piece.end());
  }
  return {block.data() + start, size};
}

}  // namespace chapmark::ini
