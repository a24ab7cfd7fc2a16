#include "formats/chapter_titles.h"

#include <algorithm>

namespace chapmark::formats {

std::string ChapterNumber(std::size_t number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string ChapterTitle(std::size_t number) {
  return "Chapter " + ChapterNumber(number);
}

std::string OneLineTitle(std::string_view title) {
  std::string line(title);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

}  // namespace chapmark::formats
