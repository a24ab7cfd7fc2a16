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
  // One pass to the end of the line, its lines being a dozen bytes: a search for each byte
  // that may end it would cost more in setting out than in searching.
  std::size_t end = 0;
  std::size_t carriageReturns = 0;
  for (; end < rest.size() && rest[end] != '\n' && rest[end] != kEndOfFile; ++end) {
    if (rest[end] == '\r') {
      ++carriageReturns;
    }
  }
  if (end < rest.size() && rest[end] == '\n') {
    next_ += end + 1;
  } else {
    ended_ = true;
  }
  std::string_view line = rest.substr(0, end);
  // The CR of a CR LF is cut off the view; only a line with CRs elsewhere is copied.
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
    --carriageReturns;
  }
  if (carriageReturns == 0) {
    return line;
  }
  lineWithoutCr_.assign(line);
  lineWithoutCr_.erase(std::remove(lineWithoutCr_.begin(), lineWithoutCr_.end(), '\r'),
                       lineWithoutCr_.end());
  return lineWithoutCr_;
}

}  // namespace chapmark
