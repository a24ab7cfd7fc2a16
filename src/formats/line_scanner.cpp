#include "formats/line_scanner.h"

#include <algorithm>
#include <cstddef>

namespace chapmark::formats {

LineScanner& LineScanner::SkipBlanks() {
  rest_.remove_prefix(std::min(rest_.find_first_not_of(blanks_), rest_.size()));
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
  const std::size_t count = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
  const std::string_view digits = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return digits;
}

bool LineScanner::OnlyBlanksLeft() const {
  return rest_.find_first_not_of(blanks_) == std::string_view::npos;
}

}  // namespace chapmark::formats
