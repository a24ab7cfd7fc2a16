#include "formats/line_scanner.h"

#include <algorithm>
#include <cstddef>

namespace chapmark::formats {
namespace {

// How many bytes `text` starts with that `belongs` takes. Not `find_first_not_of`, which calls
// the C library once for each byte: the scanners read every line of a list.
std::size_t LeadingCount(std::string_view text, auto belongs) {
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), belongs) -
                                  text.begin());
}

}  // namespace

bool LineScanner::IsBlank(char byte) const {
  return std::find(blanks_.begin(), blanks_.end(), byte) != blanks_.end();
}

LineScanner& LineScanner::SkipBlanks() {
  rest_.remove_prefix(LeadingCount(rest_, [this](char byte) { return IsBlank(byte); }));
  return *this;
}

bool LineScanner::Take(std::string_view word) {
  if (!rest_.starts_with(word)) {
    return false;
  }
  rest_.remove_prefix(word.size());
  return true;
}

bool LineScanner::TakeOneOf(std::string_view bytes) {
  if (rest_.empty() || bytes.find(rest_.front()) == std::string_view::npos) {
    return false;
  }
  rest_.remove_prefix(1);
  return true;
}

std::string_view LineScanner::TakeDigits() {
  const std::size_t count =
      LeadingCount(rest_, [](char byte) { return byte >= '0' && byte <= '9'; });
  const std::string_view digits = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return digits;
}

bool LineScanner::OnlyBlanksLeft() const {
  return LeadingCount(rest_, [this](char byte) { return IsBlank(byte); }) == rest_.size();
}

}  // namespace chapmark::formats
