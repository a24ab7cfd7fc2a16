#pragma once

#include <cstddef>
#include <string_view>

// Section and key names compare as the profile functions compare them: the letters A to Z
// without regard to case, every other byte exactly (no locale, no UTF-8 folding).
namespace chapmark::ini {

/// True when `a` and `b` name the same section or key.
bool NamesEqual(std::string_view a, std::string_view b);

/// A hash of `name` that is equal for names that `NamesEqual` calls equal.
std::size_t NameHash(std::string_view name);

}  // namespace chapmark::ini
