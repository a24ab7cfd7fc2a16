#include "ownutils/split_fields.h"

namespace chapmark::ownUtils {
namespace {

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && IsBlankOrControl(field.front())) {
    field.remove_prefix(1);
  }
  while (!field.empty() && IsBlankOrControl(field.back())) {
    field.remove_suffix(1);
  }
  return field;
}

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view text, char delimiter, bool trim) {
  std::vector<std::string_view> fields;
  const auto take = [&fields, trim](std::string_view field) {
    fields.push_back(trim ? Trimmed(field) : field);
  };
  std::size_t start = 0;
  for (std::size_t end = 0; end < text.size(); ++end) {
    if (text[end] == delimiter) {
      take(text.substr(start, end - start));
      start = end + 1;
    }
  }
  // Only here is an empty field dropped: the text ended with the delimiter, or was empty.
  if (start < text.size()) {
    take(text.substr(start));
  }
  return fields;
}

}  // namespace chapmark::ownUtils
