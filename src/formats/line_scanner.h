#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The lines of chapter lists are read as their tools read them: a fixed word, a number, blanks
// where the tool allows them, and whatever is left is the reader's to judge.
namespace chapmark::formats {

/// The white space of C (space, tab, LF, VT, FF, CR), as scanf and regular expressions take it.
inline constexpr std::string_view kCBlanks = " \t\n\v\f\r";

/// Reads one line from front to back, a piece at a time.
class LineScanner {
 public:
  /// Scans `line`, in which `blanks` are the bytes that count as blanks.
  explicit LineScanner(std::string_view line, std::string_view blanks = kCBlanks)
      : rest_(line), blanks_(blanks) {}

  /// Skips the blanks at the front.
  LineScanner& SkipBlanks();

  /// Takes `word` off the front when the line goes on with it, byte for byte; tells whether it
  /// did.
  bool Take(std::string_view word);

  /// Takes the first byte off the front when it is one of `bytes`; tells whether it did.
  bool TakeOneOf(std::string_view bytes);

  /// Takes the run of decimal digits at the front, which may be empty.
  std::string_view TakeDigits();

  /// Takes `count` bytes off the front, as many as are left at most.
  void Skip(std::size_t count) { rest_.remove_prefix(std::min(count, rest_.size())); }

  /// What is left of the line.
  std::string_view Rest() const { return rest_; }

  /// True when nothing but blanks is left.
  bool OnlyBlanksLeft() const;

 private:
  bool IsBlank(char byte) const;

  std::string_view rest_;
  std::string_view blanks_;
};

}  // namespace chapmark::formats
