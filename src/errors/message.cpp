#include "errors/message.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "errors/cp1252_text.h"
#include "errors/message_catalogue.h"

namespace chapmark::language {
namespace {

// The value a place names: "%s" the next one, "%<n>$s" the n-th. `at` is at the "%"; it moves
// past the place. Nothing, and `at` unmoved, for a "%" that starts no place.
std::optional<std::size_t> TakePlace(std::string_view text, std::size_t& at, std::size_t& next) {
  if (text.substr(at, 2) == "%s") {
    at += 2;
    return next++;
  }
  std::size_t number = 0;
  const char* const digits = text.data() + at + 1;
  const auto [end, error] = std::from_chars(digits, text.data() + text.size(), number);
  if (error != std::errc() || number == 0 || std::string_view(end, 2) != "$s") {
    return std::nullopt;
  }
  at = static_cast<std::size_t>(end - text.data()) + 2;
  return number - 1;
}

}  // namespace

std::string Translated(std::string_view german) {
  const std::optional<std::string> translation = CatalogueMessage(Utf8FromCp1252(german));
  return translation ? Cp1252FromUtf8(*translation) : std::string(german);
}

console::Text Filled(std::string_view text, std::initializer_list<Value> values) {
  console::Text filled;
  std::size_t next = 0;
  std::size_t wordsStart = 0;
  std::size_t at = text.find('%');
  while (at != std::string_view::npos) {
    filled.AddWords(text.substr(wordsStart, at - wordsStart));
    if (text.substr(at, 2) == "%%") {
      filled.AddWords("%");
      at += 2;
    } else if (const std::optional<std::size_t> place = TakePlace(text, at, next)) {
      // The catalogue's tools let no translation name a value that the original lacks.
      if (*place < values.size()) {
        const Value& value = values.begin()[*place];
        filled.Add(value.origin, value.bytes);
      }
    } else {
      filled.AddWords("%");
      ++at;
    }
    wordsStart = at;
    at = text.find('%', at);
  }
  filled.AddWords(text.substr(wordsStart));
  return filled;
}

console::Text Message(std::string_view german, std::initializer_list<Value> values) {
  return Filled(Translated(german), values);
}

Value User(std::string_view bytes) {
  return {console::TextOrigin::kUser, bytes};
}

Value Words(std::string_view words) {
  return {console::TextOrigin::kProgram, words};
}

}  // namespace chapmark::language
