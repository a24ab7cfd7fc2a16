/*
 * Looks up one message in a compiled catalogue held in memory and returns the translation stored
 * under the same index. The byte order has to be settled first, because every later number is read
 * through it; the count and the two table offsets then come from the header. Each read is checked
 * against the end of the bytes, so a truncated catalogue ends the lookup with nothing. The
 * returned view points into the caller's catalogue and is valid only as long as those bytes are.
 */
#include "errors/compiled_catalogue.h"

#include <cstddef>
#include <cstdint>

namespace chapmark::language {
namespace {

constexpr std::uint32_t kMagic = 0x950412DEu;

class CatalogueReader {
 public:
  explicit CatalogueReader(std::string_view bytes) : bytes_(bytes) {}

  // The number at `offset`, in the catalogue's byte order; nothing past its end.
  std::optional<std::uint32_t> Number(std::size_t offset) const {
    // The first test keeps the subtraction from wrapping: of 10 bytes, offset 6 passes, 7 leaves
    // too few, and 11 is refused before 10 - 11 is formed.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
      return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
      // Unswapped means lowest byte first, so DE 12 04 95 reads as 0x950412DE.
      const auto byte = static_cast<std::uint8_t>(bytes_[offset + (swapped_ ? index : 3 - index)]);
      value = (value << 8u) | byte;
    }
    return value;
  }

  // Must run before any other read, since it leaves `swapped_` set for all of them.
  bool ReadByteOrder() {
    swapped_ = false;
    if (Number(0) == kMagic) {
      return true;
    }
    swapped_ = true;
    return Number(0) == kMagic;
  }

  // The text of entry `index` of the table at `table`.
  std::optional<std::string_view> Text(std::uint32_t table, std::uint32_t index) const {
    const std::size_t entry = std::size_t{table} + std::size_t{index} * 8;
    const std::optional<std::uint32_t> length = Number(entry);
    const std::optional<std::uint32_t> offset = Number(entry + 4);
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) {
      return std::nullopt;
    }
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

}  // namespace

std::optional<std::string_view> CompiledTranslation(std::string_view catalogue,
                                                    std::string_view original) {
  CatalogueReader reader(catalogue);
  if (!reader.ReadByteOrder()) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> count = reader.Number(8);
  const std::optional<std::uint32_t> originals = reader.Number(12);
  const std::optional<std::uint32_t> translations = reader.Number(16);
  if (!count || !originals || !translations) {
    return std::nullopt;
  }
  // The originals are in the order of their bytes: a binary search finds one.
  std::uint32_t low = 0;
  std::uint32_t high = *count;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const std::optional<std::string_view> text = reader.Text(*originals, middle);
    if (!text) {
      return std::nullopt;
    }
    if (*text == original) {
      return reader.Text(*translations, middle);
    }
    // string_view compares bytes as unsigned, which matches the order of the table even for bytes
    // from 0x80 up.
    if (*text < original) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

}  // namespace chapmark::language
