#include "formats/chapter_count.h"

#include <string>

#include "errors/error.h"

namespace chapmark::formats {

void RequireFewEnoughChapters(std::size_t count) {
  if (count > kMostChapters) {
    RaiseInvalidInput(console::Text("Mehr als " + std::to_string(kMostChapters) +
                                    " Kapitel; chapmark liest und schreibt h\xF6"
                                    "chstens so viele"));
  }
}

}  // namespace chapmark::formats
