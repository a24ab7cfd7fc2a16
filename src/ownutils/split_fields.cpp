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
  FieldViews views;
  SplitFieldsInto(text, delimiter, trim, views);
  return {views.begin(), views.end()};
}

void SplitFieldsInto(std::string_view text, char delimiter, bool trim, FieldViews& fields) {
  fields.clear();
  ForEachField(text, delimiter, [&fields, trim](std::string_view field) {
    fields.push_back(trim ? Trimmed(field) : field);
  });
}

}  // namespace chapmark::ownUtils
