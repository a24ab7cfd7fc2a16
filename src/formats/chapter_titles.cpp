#include "formats/chapter_titles.h"

namespace chapmark::formats {

std::string ChapterTitle(std::size_t number) {
  return (number < 10 ? "Chapter 0" : "Chapter ") + std::to_string(number);
}

}  // namespace chapmark::formats
