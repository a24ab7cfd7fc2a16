#include "ini/ini_names.h"

#include <algorithm>
#include <cstdint>

namespace chapmark::ini {
namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Folded(x) == Folded(y); });
}

std::size_t NameHash(std::string_view name) {
  // FNV-1a over the folded bytes.
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : name) {
    hash ^= Folded(c);
    hash *= 1099511628211u;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace chapmark::ini
