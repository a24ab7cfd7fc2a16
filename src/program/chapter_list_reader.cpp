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
  // Two byte searches, not find_first_of, which searches its set once for every byte.
  const std::size_t lineFeed = rest.find('\n');
  std::string_view line = rest.substr(0, lineFeed);
  if (const std::size_t endOfFile = line.find(kEndOfFile); endOfFile != std::string_view::npos) {
    line = line.substr(0, endOfFile);
    ended_ = true;
  } else if (lineFeed == std::string_view::npos) {
    ended_ = true;
  } else {
    next_ += lineFeed + 1;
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
