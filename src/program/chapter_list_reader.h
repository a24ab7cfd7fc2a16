#pragma once

#include <string>
#include <string_view>

namespace chapmark {

/// Reads the lines of a chapter list held whole in memory. A UTF-8 byte-order mark at its
/// start belongs to no line. A line ends at LF; every CR is
/// dropped (the one before LF as well as one that no LF follows); byte 26 ends its line and
/// the list; a last line without a break counts; after the end every read gives the empty
/// line.
class ChapterListReader {
 public:
  /// Reads `text`, the whole list, which must outlive the reader.
  explicit ChapterListReader(std::string_view text);

  /// The next line, valid until the next call.
  std::string_view ReadLine();

 private:
  std::string_view rest_;  ///< the lines not read yet
  std::string line_;       ///< the last line read, when it held a CR to drop
};

}  // namespace chapmark
