#include "ini/ini_names.h"

#include <algorithm>
#include <cstdint>

namespace chapmark::ini {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xCBF2'9CE4'8422'2325u;
constexpr std::uint64_t kFnvPrime = 0x0000'0100'0000'01B3u;

unsigned char Folded(char byte) {
  return static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Folded(x) == Folded(y); });
}

// FNV-1a of the folded bytes, so that every spelling of a name hashes alike.
std::size_t NameHash(std::string_view name) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (const char byte : name) {
    hash = (hash ^ Folded(byte)) * kFnvPrime;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace chapmark::ini
