#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chapmark::ownUtils {

/// A list of strings in their order, duplicates and empty strings kept.
using StringList = std::vector<std::string>;

/// Cuts `text` into fields at every `delimiter`. A field ended by the delimiter is kept even
/// when empty; the text after the last delimiter only when it is not empty, so a trailing
/// delimiter adds no field and the empty text gives none. With `trim`, each field loses its
/// leading and trailing bytes 0 to 32 (the emptiness test of the last field is made first).
StringList SplitFields(std::string_view text, char delimiter, bool trim);

}  // namespace chapmark::ownUtils
