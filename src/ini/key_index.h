#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ini/ini_names.h"
#include "ini/line_list.h"

namespace chapmark::ini {

/// The keys of one section: from a key name, compared without regard to case, to the line
/// that holds the key. It keeps only line numbers and hashes, and reads a key's name back from
/// its line in `lines` when it must compare, so a million keys cost a few megabytes; every
/// operation takes constant time on average. Every line stored must be a key line of `lines`.
class KeyIndex {
 public:
  /// The line stored for `name`, or `kNoLine`.
  LineId Find(const LineList& lines, std::string_view name) const;

  /// Stores `line` for `name` when no line is stored for it and returns `kNoLine`; otherwise
  /// changes nothing and returns the line stored.
  LineId Add(const LineList& lines, std::string_view name, LineId line);

  /// Adds the key lines `keyLines` of `lines` in this order, as `Add` does one by one, and
  /// calls `added` with each line and what `Add` returns for it.
  void AddAll(const LineList& lines, std::span<const LineId> keyLines,
              const std::function<void(LineId line, LineId first)>& added);

  /// Stores `line` (a line of the same name) in place of the line stored for `name`, or
  /// forgets `name` when `line` is `kNoLine`. Nothing happens when `name` is not stored.
  void Replace(const LineList& lines, std::string_view name, LineId line);

 private:
  // Eight bytes a slot: the low half of the name's hash is enough to tell names apart
  // before their lines are compared.
  struct Slot {
    std::uint32_t hash = 0;
    LineId line = kNoLine;  // kNoLine: the slot is free
  };

  static std::uint32_t SlotHash(std::string_view name) {
    return static_cast<std::uint32_t>(NameHash(name));
  }
  std::size_t Home(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  LineId AddHashed(const LineList& lines, std::string_view name, std::uint32_t hash, LineId line);
  void Reserve(std::size_t keys);
  std::size_t Locate(const LineList& lines, std::string_view name, std::uint32_t hash) const;
  void Rehash(std::size_t size);
  void Free(std::size_t slot);

  // Open addressing with linear probing; the size is zero or a power of two, at most half
  // the slots are taken, so every probe ends at a free slot.
  std::vector<Slot> slots_;
  std::size_t taken_ = 0;
};

}  // namespace chapmark::ini
