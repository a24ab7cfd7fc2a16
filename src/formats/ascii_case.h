#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace chapmark::formats {

/// Whether `a` and `b` are the same but for the case of their ASCII letters: names the user
/// types (formats, colours) in any case, and the names of a project's sections.
inline bool SameButForCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace chapmark::formats
