#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chapmark {

/// Reads the lines of a chapter list held in memory. A line ends at LF; every CR is dropped
/// (the one before LF as well as one that no LF follows); byte 26 ends its line and the list;
/// a last line without a break counts; after the end every read gives the empty line.
class ChapterListReader {
 public:
  explicit ChapterListReader(std::string text) : text_(std::move(text)) {}

  /// The next line, valid until the next call.
  std::string_view ReadLine();

 private:
  std::string text_;
  std::size_t next_ = 0;
  bool ended_ = false;
  std::string lineWithoutCr_;
};

}  // namespace chapmark
