#include "ini/ini_names.h"

#include <cstdint>
#include <cstring>

namespace chapmark::ini {
namespace {

// Names are compared and hashed eight bytes at a time: a key is looked up for every line of
// a large section, and a byte at a time its name cost more than the rest of the look-up.
using Word = std::uint64_t;

constexpr Word kEveryByte = 0x0101'0101'0101'0101u;

// The eight bytes of `name` from `at` on, or those left, in the low end of a word filled up
// with zero bytes.
Word WordAt(std::string_view name, std::size_t at) {
  Word word = 0;
  if (name.size() - at >= sizeof word) {
    std::memcpy(&word, name.data() + at, sizeof word);
    return word;
  }
  for (std::size_t index = 0; at + index < name.size(); ++index) {
    word |= Word{static_cast<unsigned char>(name[at + index])} << (8 * index);
  }
  return word;
}

// `word` with each byte from "A" to "Z" made its lower-case letter. Each byte's low seven
// bits plus a constant reach the byte's top bit exactly when they are at least "A", or more
// than "Z"; no sum carries into the next byte.
Word Folded(Word word) {
  const Word lowBits = word & (0x7F * kEveryByte);
  const Word fromA = lowBits + (0x80 - 'A') * kEveryByte;
  const Word pastZ = lowBits + (0x7F - 'Z') * kEveryByte;
  const Word isUpper = fromA & ~pastZ & ~word & (0x80 * kEveryByte);
  return word | (isUpper >> 2);
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t at = 0; at < a.size(); at += sizeof(Word)) {
    const Word wordA = WordAt(a, at);
    const Word wordB = WordAt(b, at);
    if (wordA != wordB && Folded(wordA) != Folded(wordB)) {
      return false;
    }
  }
  return true;
}

std::size_t NameHash(std::string_view name) {
  // Multiplying carries each word only toward the high bits, and the tables use the low
  // ones: the end mixes the high bits back down.
  Word hash = name.size();
  for (std::size_t at = 0; at < name.size(); at += sizeof(Word)) {
    hash = (hash ^ Folded(WordAt(name, at))) * 0x9E37'79B9'7F4A'7C15u;
  }
  hash ^= hash >> 32;
  hash *= 0xD6E8'FEB8'6659'FD93u;
  hash ^= hash >> 32;
  return static_cast<std::size_t>(hash);
}

}  // namespace chapmark::ini
