#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chapmark::ownUtils {

/// A list of strings in their order, duplicates and empty strings kept.
using StringList = std::vector<std::string>;

/// Calls `visit` with each field of `text` as `SplitFields` cuts it (untrimmed), a view into
/// `text`: for hot loops that only read their fields and need no list of them.
template <typename Visit>
void ForEachField(std::string_view text, char delimiter, Visit&& visit) {
  // A byte loop, not a memchr for each field: the fields of chapter lines and marker values
  // are a few bytes long, shorter than a call to memchr takes to set up.
  std::size_t start = 0;
  for (std::size_t end = 0; end < text.size(); ++end) {
    if (text[end] == delimiter) {
      visit(text.substr(start, end - start));
      start = end + 1;
    }
  }
  if (start < text.size()) {
    visit(text.substr(start));
  }
}

/// Cuts `text` into fields at every `delimiter`. A field ended by the delimiter is kept even
/// when empty; the text after the last delimiter only when it is not empty, so a trailing
/// delimiter adds no field and the empty text gives none. With `trim`, each field loses its
/// leading and trailing bytes 0 to 32 (the emptiness test of the last field is made first).
StringList SplitFields(std::string_view text, char delimiter, bool trim);

/// Fields as views into the text they were cut from.
using FieldViews = std::vector<std::string_view>;

/// Replaces the contents of `fields` with the fields `SplitFields` gives, as views into
/// `text`: a caller that splits line after line into the same list copies no bytes and takes
/// no new memory once the list has held its widest line.
void SplitFieldsInto(std::string_view text, char delimiter, bool trim, FieldViews& fields);

}  // namespace chapmark::ownUtils
