#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// Maps keyed by section and key names, which match as the profile functions of Windows match
// them: byte for byte once the letters A to Z are in lower case (see `FoldedName`).
namespace chapmark::ini {

/// Hashes a name by its folded form, so that names that match hash alike.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const;
};

/// Whether two names match.
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view left, std::string_view right) const;
};

/// A map by name that finds a name given in any case without making a folded copy of it.
template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, NameEqual>;

}  // namespace chapmark::ini
