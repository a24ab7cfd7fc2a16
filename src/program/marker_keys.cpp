#include "program/marker_keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "program/markers.h"

namespace chapmark {
namespace {

constexpr std::size_t kPositionsPerKey = 8;

}  // namespace

MarkerKeys::MarkerKeys(std::vector<std::uint32_t> positions) : positions_(std::move(positions)) {}

std::int32_t MarkerKeys::MarkerKeyCount() const {
  return static_cast<std::int32_t>((positions_.size() + kPositionsPerKey - 1) / kPositionsPerKey);
}

void MarkerKeys::ForEachKey(const std::function<void(std::int32_t number)>& visit) const {
  const auto fullKeys = static_cast<std::int32_t>(positions_.size() / kPositionsPerKey);
  for (std::int32_t number = 0; number < fullKeys; ++number) {
    visit(number);
  }
  visit(kMarkerCountKeyNumber);
  if (fullKeys < MarkerKeyCount()) {
    visit(fullKeys);
  }
}

std::string_view MarkerKeys::Name(std::int32_t number, std::string& name) {
  if (number == kMarkerCountKeyNumber) {
    return kMarkerCountKey;
  }
  return MarkerKeyName(name, number);
}

std::string_view MarkerKeys::Value(std::int32_t number, std::string& value) const {
  // Each position and its blank.
  std::array<char, kPositionsPerKey*(kLongestDecimal + 1)> text{};
  char* end = text.data();
  if (number == kMarkerCountKeyNumber) {
    end = WriteDecimal(end, static_cast<std::uint32_t>(positions_.size()));
  } else {
    const std::size_t first = static_cast<std::size_t>(number) * kPositionsPerKey;
    const std::size_t last = std::min(first + kPositionsPerKey, positions_.size());
    for (std::size_t at = first; at < last; ++at) {
      end = WriteDecimal(end, positions_[at]);
      *end++ = ' ';
    }
  }
  value.assign(text.data(), end);
  return value;
}

}  // namespace chapmark
