#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the program says on the console, before the platform gives it the bytes its console
// expects. It sits at the bottom beside the errors, whose messages are such texts.
namespace chapmark::console {

/// Where the bytes of a piece of console text come from.
enum class TextOrigin : std::uint8_t {
  kProgram,  ///< the program's own words, code page 1252 as the source holds them
  kUser,     ///< the user's bytes: a path, the program's file name, a field of a file
};

/// The two kinds of console line. On Windows the usage text and the error report are written
/// in the OEM code page and everything else in the ANSI code page; POSIX writes both alike.
enum class CodePage : std::uint8_t { kAnsi, kOem };

/// What a console stream leads to. A terminal shows its bytes to a person and obeys the control
/// bytes among them; a file or a pipe keeps them for a program.
enum class Device : std::uint8_t { kFileOrPipe, kTerminal };

/// One piece of a console text: bytes of one origin.
struct TextPiece {
  TextOrigin origin;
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
  Text& Add(TextOrigin origin, std::string_view bytes);

  /// The pieces in order; neighbours of one origin are joined, and none is empty.
  const std::vector<TextPiece>& Pieces() const noexcept { return pieces_; }
  /// All bytes in order as they came, the program's words in code page 1252.
  std::string Bytes() const;

  bool operator==(const Text&) const = default;

 private:
  std::vector<TextPiece> pieces_;
};

}  // namespace chapmark::console
