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

StringList SplitFields(std::string_view text, char delimiter, bool trim) {
  StringList fields;
  const auto append = [&fields, trim](std::string_view field) {
    fields.emplace_back(trim ? Trimmed(field) : field);
  };
  std::size_t start = 0;
  for (std::size_t end = text.find(delimiter); end != std::string_view::npos;
       end = text.find(delimiter, start)) {
    append(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) {
    append(text.substr(start));
  }
  return fields;
}

}  // namespace chapmark::ownUtils
