#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>

#include "ini/text_lines.h"

// The key lines of a section, each found by the key name it holds. The name is read from the
// line itself rather than copied beside it, so that the index costs one small node a key, and
// a look-up reads the bytes it needs anyway for the value. A line must therefore keep its name
// while it is in the set, and a rewrite of a key line keeps it.
namespace chapmark::ini {

/// Hashes a key line by its name, and a name given on its own alike (see `NameHash`).
struct KeyLineHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const;
  std::size_t operator()(TextLines::const_iterator line) const;
};

/// Whether key lines and names match by name.
struct KeyLineEqual {
  using is_transparent = void;
  bool operator()(TextLines::const_iterator left, TextLines::const_iterator right) const;
  bool operator()(std::string_view name, TextLines::const_iterator line) const;
  bool operator()(TextLines::const_iterator line, std::string_view name) const;
};

/// Key lines of different names, each found by its name in any case.
using KeyLineSet = std::unordered_set<TextLines::iterator, KeyLineHash, KeyLineEqual>;

}  // namespace chapmark::ini
