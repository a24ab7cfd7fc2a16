#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "errors/console_text.h"

// The program's texts in the user's language. Each is written in the source in German, the
// program's own language, and looked up in the message catalogue of the user's language;
// where there is none, or it lacks the text, the German stands exactly as written. A text that
// takes values marks their places as C's printf does, "%s" for the next value and "%1$s" for
// the first, so that the catalogue's tools check each translation's places against the
// original.
namespace chapmark::language {

/// A value of a message, seen where it lies: a quoted field may be as large as its file, and
/// the message is its one copy.
struct Value {
  console::TextOrigin origin;
  std::string_view bytes;
};

/// Marks `german` as a text of the catalogue where it is written down but translated later, with
/// `Translated`, where it is shown.
constexpr std::string_view Translatable(std::string_view german) {
  return german;
}

/// The words `german` (code page 1252, as the source holds them) in the user's language.
std::string Translated(std::string_view german);

/// `text` with its places filled: "%s" takes the next of `values`, "%<n>$s" the n-th, "%%" is
/// "%". The words around the places are the program's; a value keeps its origin.
console::Text Filled(std::string_view text, std::initializer_list<Value> values);

/// The message `german` in the user's language with its places filled by `values`.
console::Text Message(std::string_view german, std::initializer_list<Value> values);

/// A value of a message: the user's bytes (a path, a field of a file), shown as they came.
Value User(std::string_view bytes);

/// A value of a message: words of the program's own that no catalogue changes (a number, a
/// format's name, an option).
Value Words(std::string_view words);

}  // namespace chapmark::language
