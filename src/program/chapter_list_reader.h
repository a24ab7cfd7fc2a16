#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace chapmark {

/// Reads the lines of a chapter list as its bytes come, piece by piece, so that a large list
/// is never held whole. A line ends at LF; every CR is dropped (the one before LF as well as
/// one that no LF follows); byte 26 ends its line and the list; a last line without a break
/// counts; after the end every read gives the empty line.
class ChapterListReader {
 public:
  /// Fills the buffer it is given with the next bytes of the list and returns how many: 0 at
  /// its end, and never 0 before it. What it raises, a failed read, goes on.
  using ReadPiece = std::function<std::size_t(std::span<char>)>;

  explicit ChapterListReader(ReadPiece read);

  /// The next line, valid until the next call.
  std::string_view ReadLine();

  /// The bytes read ahead of the next line and not taken yet, for a caller that can take
  /// whole lines of them faster than `ReadLine`; empty once the list has ended.
  std::string_view Ahead() const;

  /// Takes the first `size` bytes of `Ahead()`, which end right after an LF, as lines read.
  void Skip(std::size_t size) { begin_ += size; }

 private:
  bool ReadNextPiece();

  ReadPiece read_;
  std::unique_ptr<char[]> piece_;
  std::size_t begin_ = 0;  // the bytes of the piece not read yet
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string line_;  // a line that began in an earlier piece, or one with CRs to drop
};

}  // namespace chapmark
