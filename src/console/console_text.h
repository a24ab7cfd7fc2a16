#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace chapmark::console {

/// One piece of a console text: bytes of one origin.
struct TextPiece {
  platform::TextOrigin origin;
  std::string bytes;

  bool operator==(const TextPiece&) const = default;
};

/// A text for the console, kept as the pieces it was made of: the program's own words and the
/// user's bytes (a path, the program's file name, a quoted field) stay apart until the console
/// writes them in the platform's form, which converts only the program's words.
class Text {
 public:
  /// The empty text.
  Text() = default;
  /// A text of the program's own words, code page 1252 as the source holds them.
  explicit Text(std::string_view words);

  /// Appends words of the program's own; returns this text.
  Text& AddWords(std::string_view words);
  /// Appends bytes that came from the user; returns this text.
  Text& AddUserBytes(std::string_view bytes);
  /// Appends bytes of the origin `origin`; returns this text.
  Text& Add(platform::TextOrigin origin, std::string_view bytes);

  /// The pieces in order; neighbours of one origin are joined, and none is empty.
  const std::vector<TextPiece>& Pieces() const noexcept { return pieces_; }
  /// All bytes in order as they came, the program's words in code page 1252.
  std::string Bytes() const;

  bool operator==(const Text&) const = default;

 private:
  std::vector<TextPiece> pieces_;
};

}  // namespace chapmark::console
