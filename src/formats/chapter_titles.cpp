#include "formats/chapter_titles.h"

namespace chapmark::formats {

std::string ChapterNumber(std::size_t number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string ChapterTitle(std::size_t number) {
  return "Chapter " + ChapterNumber(number);
}

}  // namespace chapmark::formats
