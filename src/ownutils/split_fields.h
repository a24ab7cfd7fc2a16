#pragma once

#include <string_view>
#include <vector>

namespace chapmark::ownUtils {

/// Cuts `text` into fields at every `delimiter`, in order, as views into `text`. A field ended
/// by the delimiter is kept even when empty; the text after the last delimiter only when it is
/// not empty, so a trailing delimiter adds no field and the empty text gives none. With `trim`,
/// each field loses its leading and trailing bytes 0 to 32 (the emptiness test of the last
/// field is made first).
std::vector<std::string_view> SplitFields(std::string_view text, char delimiter, bool trim);

}  // namespace chapmark::ownUtils
