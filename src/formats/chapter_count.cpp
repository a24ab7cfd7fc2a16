/*
 * Stops a run whose chapter count exceeds the limit: exactly 2,097,152 chapters still pass, and
 * the message takes its number from the same constant.
 */
#include "formats/chapter_count.h"

#include <string>

#include "errors/error.h"
#include "errors/message.h"

namespace chapmark::formats {

void RequireFewEnoughChapters(std::size_t count) {
  if (count > kMostChapters) {
    RaiseInvalidInput(
        language::Message("Mehr als %s Kapitel; chapmark liest und schreibt h\xF6"
                          "chstens so viele",
                          {language::Words(std::to_string(kMostChapters))}));
  }
}

}  // namespace chapmark::formats
