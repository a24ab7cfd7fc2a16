#include "program/chapter_list_reader.h"

#include "ownutils/byte_order_mark.h"

namespace chapmark {
namespace {

// The old DOS end-of-file mark: editors of the time wrote it after the last line.
constexpr char kEndOfFile = '\x1A';

}  // namespace

// A list saved as UTF-8 by a modern editor starts with the byte-order mark, which belongs to
// no line; without this its first time code would not convert.
ChapterListReader::ChapterListReader(std::string_view text)
    : rest_(ownUtils::WithoutByteOrderMark(text)) {
  rest_ = rest_.substr(0, rest_.find(kEndOfFile));
}

std::string_view ChapterListReader::ReadLine() {
  // After the last line nothing is left, and every further read gives the empty line.
  const std::size_t end = rest_.find('\n');
  std::string_view line = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  // The CR of a CR LF break is dropped from the view; only a line with another CR is copied.
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  if (line.find('\r') == std::string_view::npos) {
    return line;
  }
  line_.assign(line);
  std::erase(line_, '\r');
  return line_;
}

}  // namespace chapmark
