#include "program/chapter_list_reader.h"

namespace chapmark {
namespace {

// The old DOS end-of-file mark: editors of the time wrote it after the last line.
constexpr char kEndOfFile = '\x1A';

}  // namespace

ChapterListReader::ChapterListReader(std::string_view text)
    : rest_(text.substr(0, text.find(kEndOfFile))) {}

std::string_view ChapterListReader::ReadLine() {
  // After the last line nothing is left, and every further read gives the empty line.
  const std::size_t end = rest_.find('\n');
  const std::string_view line = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  if (line.find('\r') == std::string_view::npos) {
    return line;
  }
  line_.assign(line);
  std::erase(line_, '\r');
  return line_;
}

}  // namespace chapmark
