#include "ini/name_map.h"

#include <algorithm>

#include "ini/ini_line.h"

namespace chapmark::ini {

// A plain polynomial hash. Names that differ in their last bytes only, as the marker keys
// MarkerPosition0, MarkerPosition1, ... do, get hashes close together, so that building the
// index of such keys and looking them up in turn stay within a few neighbouring buckets rather
// than a cache miss each all over the table.
std::size_t NameHash::operator()(std::string_view name) const {
  std::size_t hash = 0;
  for (const char byte : name) {
    hash = hash * 31 + static_cast<unsigned char>(FoldedByte(byte));
  }
  return hash;
}

bool NameEqual::operator()(std::string_view left, std::string_view right) const {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char l, char r) { return FoldedByte(l) == FoldedByte(r); });
}

}  // namespace chapmark::ini
