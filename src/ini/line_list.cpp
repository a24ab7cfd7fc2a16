#include "ini/line_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "ini/ini_line.h"

namespace chapmark::ini {

LineList::LineList(std::string bytes) {
  const std::string_view text = Store(std::move(bytes));
  std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  byteOrderMark_ = text.substr(0, start);
  while (start < text.size()) {
    // A line ends at its first CR or LF, so the CR is sought only up to the next LF.
    const std::size_t lineFeed = std::min(text.find('\n', start), text.size());
    const std::size_t end = std::min(text.substr(0, lineFeed).find('\r', start), lineFeed);
    std::size_t breakSize = 0;
    if (text.substr(end).starts_with("\r\n")) {
      breakSize = 2;
    } else if (end < text.size()) {
      breakSize = 1;
    }
    lines_.push_back({text.substr(start, end - start), text.substr(end, breakSize)});
    start = end + breakSize;
  }
  if (!lines_.empty() && !lines_.front().lineBreak.empty()) {
    newLineBreak_ = lines_.front().lineBreak;
  }
}

void LineList::SetContent(Iterator line, std::string content) {
  line->content = Store(std::move(content));
}

LineList::Iterator LineList::InsertBefore(Iterator position, std::string content) {
  if (position != lines_.begin() && std::prev(position)->lineBreak.empty()) {
    std::prev(position)->lineBreak = newLineBreak_;
  }
  return lines_.insert(position, {Store(std::move(content)), newLineBreak_});
}

void LineList::Remove(Iterator line) {
  lines_.erase(line);
}

std::string LineList::Join() const {
  std::size_t size = byteOrderMark_.size();
  for (const Line& line : lines_) {
    size += line.content.size() + line.lineBreak.size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes.append(byteOrderMark_);
  for (const Line& line : lines_) {
    bytes.append(line.content).append(line.lineBreak);
  }
  return bytes;
}

std::string_view LineList::Store(std::string content) {
  return storage_.emplace_back(std::move(content));
}

}  // namespace chapmark::ini
