#include "ownutils/split_fields.h"

#include <algorithm>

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
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter)) + 1);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(delimiter, start), text.size());
    const std::string_view field = text.substr(start, end - start);
    fields.push_back(trim ? Trimmed(field) : field);
    // A field ended by the delimiter counts even when empty; after the last delimiter only a
    // field that is not empty is left, since the loop ends at the end of the text.
    start = end + 1;
  }
  return fields;
}

}  // namespace chapmark::ownUtils
