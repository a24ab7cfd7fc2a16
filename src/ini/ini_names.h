#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

// Section and key names compare as the profile functions compare them: the letters A to Z
// without regard to case, every other byte exactly (no locale, no UTF-8 folding).
namespace chapmark::ini {

/// True when `a` and `b` name the same section or key.
bool NamesEqual(std::string_view a, std::string_view b);

/// A hash of `name` that is equal for names that `NamesEqual` calls equal.
std::size_t NameHash(std::string_view name);

/// `NameHash` for a hash table.
struct NameHasher {
  std::size_t operator()(std::string_view name) const { return NameHash(name); }
};

/// `NamesEqual` for a hash table.
struct NameComparer {
  bool operator()(std::string_view a, std::string_view b) const { return NamesEqual(a, b); }
};

/// A hash table from names to `Value`, one entry for all spellings of a name. The keys are
/// views: the bytes they view must last as long as the table.
template <typename Value>
using NameMap = std::unordered_map<std::string_view, Value, NameHasher, NameComparer>;

}  // namespace chapmark::ini
