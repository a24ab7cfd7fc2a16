#include "program/chapter_list_reader.h"

#include <algorithm>

namespace chapmark {
namespace {

constexpr char kEndOfFile = '\x1A';

}  // namespace

std::string_view ChapterListReader::ReadLine() {
  if (ended_) {
    return {};
  }
  const std::string_view rest = std::string_view(text_).substr(next_);
  const std::size_t end = rest.find_first_of(std::string_view("\n\x1A", 2));
  const std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos || rest[end] == kEndOfFile) {
    ended_ = true;
  } else {
    next_ += end + 1;
  }
  if (line.find('\r') == std::string_view::npos) {
    return line;
  }
  lineWithoutCr_.assign(line);
  lineWithoutCr_.erase(std::remove(lineWithoutCr_.begin(), lineWithoutCr_.end(), '\r'),
                       lineWithoutCr_.end());
  return lineWithoutCr_;
}

}  // namespace chapmark
