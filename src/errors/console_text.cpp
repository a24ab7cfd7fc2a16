#include "errors/console_text.h"

namespace chapmark::console {

Text::Text(std::string_view words) {
  AddWords(words);
}

Text& Text::AddWords(std::string_view words) {
  return Add(TextOrigin::kProgram, words);
}

Text& Text::AddUserBytes(std::string_view bytes) {
  return Add(TextOrigin::kUser, bytes);
}

std::string Text::Bytes() const {
  std::string bytes;
  for (const TextPiece& piece : pieces_) {
    bytes += piece.bytes;
  }
  return bytes;
}

// Joining neighbours of one origin gives every text one form, so that texts compare by what
// they say and not by how they were put together.
Text& Text::Add(TextOrigin origin, std::string_view bytes) {
  if (bytes.empty()) {
    return *this;
  }
  if (!pieces_.empty() && pieces_.back().origin == origin) {
    pieces_.back().bytes += bytes;
  } else {
    pieces_.push_back({origin, std::string(bytes)});
  }
  return *this;
}

}  // namespace chapmark::console
