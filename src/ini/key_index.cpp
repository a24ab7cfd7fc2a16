#include "ini/key_index.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ini/ini_line.h"
#include "ini/ini_names.h"

namespace chapmark::ini {
namespace {

constexpr std::size_t kFirstSize = 8;

// How many keys ahead `AddAll` asks for the slot of a key.
constexpr std::size_t kKeysAhead = 8;

void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

}  // namespace

LineId KeyIndex::Find(const LineList& lines, std::string_view name) const {
  if (slots_.empty()) {
    return kNoLine;
  }
  return slots_[Locate(lines, name, SlotHash(name))].line;
}

LineId KeyIndex::Add(const LineList& lines, std::string_view name, LineId line) {
  return AddHashed(lines, name, SlotHash(name), line);
}

// The keys of a large section are read in one go. The slots they go to lie anywhere in a
// table larger than the caches, so each would wait for memory in turn; the slots of the keys
// a few lines ahead are asked for meanwhile.
void KeyIndex::AddAll(const LineList& lines, std::span<const LineId> keyLines,
                      const std::function<void(LineId line, LineId first)>& added) {
  Reserve(keyLines.size());  // repeated keys counted too: room to spare when keys repeat
  struct Key {
    std::string_view name;
    std::uint32_t hash = 0;
  };
  std::array<Key, kKeysAhead> ahead{};
  const auto prepare = [&](std::size_t index) {
    const std::string_view name = KeyName(lines.Content(keyLines[index]));
    const std::uint32_t hash = SlotHash(name);
    Prefetch(&slots_[Home(hash)]);
    ahead[index % kKeysAhead] = {name, hash};
  };
  for (std::size_t index = 0; index < std::min(kKeysAhead, keyLines.size()); ++index) {
    prepare(index);
  }
  for (std::size_t index = 0; index < keyLines.size(); ++index) {
    const Key key = ahead[index % kKeysAhead];
    if (index + kKeysAhead < keyLines.size()) {
      prepare(index + kKeysAhead);
    }
    added(keyLines[index], AddHashed(lines, key.name, key.hash, keyLines[index]));
  }
}

LineId KeyIndex::AddHashed(const LineList& lines, std::string_view name, std::uint32_t hash,
                           LineId line) {
  if (2 * (taken_ + 1) > slots_.size()) {
    Rehash(slots_.empty() ? kFirstSize : 2 * slots_.size());
  }
  Slot& slot = slots_[Locate(lines, name, hash)];
  if (slot.line != kNoLine) {
    return slot.line;
  }
  slot = {hash, line};
  ++taken_;
  return kNoLine;
}

void KeyIndex::Replace(const LineList& lines, std::string_view name, LineId line) {
  if (slots_.empty()) {
    return;
  }
  const std::size_t slot = Locate(lines, name, SlotHash(name));
  if (slots_[slot].line == kNoLine) {
    return;
  }
  if (line != kNoLine) {
    slots_[slot].line = line;
    return;
  }
  Free(slot);
  --taken_;
}

// The slot that holds `name`, or the free slot where its probe ends.
std::size_t KeyIndex::Locate(const LineList& lines, std::string_view name,
                             std::uint32_t hash) const {
  for (std::size_t slot = Home(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
    const Slot& candidate = slots_[slot];
    if (candidate.line == kNoLine ||
        (candidate.hash == hash && NamesEqual(KeyName(lines.Content(candidate.line)), name))) {
      return slot;
    }
  }
}

void KeyIndex::Reserve(std::size_t keys) {
  if (keys == 0) {
    return;
  }
  std::size_t size = slots_.empty() ? kFirstSize : slots_.size();
  while (size < 2 * (taken_ + keys)) {
    size *= 2;
  }
  if (size > slots_.size()) {
    Rehash(size);
  }
}

// Moves every entry into `size` slots, a power of two.
void KeyIndex::Rehash(std::size_t size) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
  for (const Slot& slot : old) {
    if (slot.line != kNoLine) {
      std::size_t free = Home(slot.hash);
      while (slots_[free].line != kNoLine) {
        free = (free + 1) & (slots_.size() - 1);
      }
      slots_[free] = slot;
    }
  }
}

// Empties `slot` and moves back the entries of the probe run after it that could no longer
// be reached across the gap, so no probe needs markers for removed entries.
void KeyIndex::Free(std::size_t slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t gap = slot;
  for (std::size_t next = (gap + 1) & mask; slots_[next].line != kNoLine;
       next = (next + 1) & mask) {
    // The entry at `next` may stay when its home lies cyclically in (gap, next].
    const std::size_t home = Home(slots_[next].hash);
    const bool staysReachable =
        gap < next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (!staysReachable) {
      slots_[gap] = slots_[next];
      gap = next;
    }
  }
  slots_[gap] = Slot{};
}

}  // namespace chapmark::ini
