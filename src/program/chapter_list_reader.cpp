#include "program/chapter_list_reader.h"

#include <utility>

namespace chapmark {
namespace {

constexpr char kEndOfFile = '\x1A';

// Chapter lines are a dozen bytes: a piece this size holds thousands of them.
constexpr std::size_t kPieceSize = std::size_t{128} * 1024;

// `line` without its CRs: a view of it when it has none but one at its end, as in a file of
// CR LF lines; otherwise a copy in `copy`.
std::string_view WithoutCarriageReturns(std::string_view line, std::size_t carriageReturns,
                                        std::string& copy) {
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
    --carriageReturns;
  }
  if (carriageReturns == 0) {
    return line;
  }
  copy.assign(line);
  std::erase(copy, '\r');
  return copy;
}

}  // namespace

ChapterListReader::ChapterListReader(ReadPiece read)
    : read_(std::move(read)), piece_(std::make_unique_for_overwrite<char[]>(kPieceSize)) {}

std::string_view ChapterListReader::ReadLine() {
  if (ended_) {
    return {};
  }
  line_.clear();
  for (;;) {
    const std::string_view rest(piece_.get() + begin_, end_ - begin_);
    // One pass to the end of the line, its lines being a dozen bytes: a search for each byte
    // that may end it would cost more in setting out than in searching.
    std::size_t end = 0;
    std::size_t carriageReturns = 0;
    for (; end < rest.size() && rest[end] != '\n' && rest[end] != kEndOfFile; ++end) {
      if (rest[end] == '\r') {
        ++carriageReturns;
      }
    }
    if (end < rest.size()) {
      if (rest[end] == '\n') {
        begin_ += end + 1;
      } else {
        ended_ = true;
      }
      if (line_.empty()) {
        return WithoutCarriageReturns(rest.substr(0, end), carriageReturns, line_);
      }
      line_.append(rest.substr(0, end));
      std::erase(line_, '\r');
      return line_;
    }
    // The piece ends inside the line: keep what it holds and read on.
    line_.append(rest);
    if (!ReadNextPiece()) {
      ended_ = true;
      std::erase(line_, '\r');
      return line_;
    }
  }
}

std::string_view ChapterListReader::Ahead() const {
  if (ended_) {
    return {};
  }
  return {piece_.get() + begin_, end_ - begin_};
}

bool ChapterListReader::ReadNextPiece() {
  begin_ = 0;
  end_ = read_({piece_.get(), kPieceSize});
  return end_ != 0;
}

}  // namespace chapmark
