#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/conversion_input.h"

// The keys that the positions of a chapter list give the Ruler section of a project, and the
// order in which the conversion writes them.
namespace chapmark {

/// The key that counts the markers.
inline constexpr std::string_view kMarkerCountKey = "MarkerNo";

/// The highest marker key a copied project loses before the new markers go in. Keys above it
/// stay as the project had them, unless a new marker key of the same name replaces them.
inline constexpr std::int32_t kHighestDeletedMarkerKey = 255;

/// Stands for "MarkerNo" where a key is named by its number.
inline constexpr std::int32_t kMarkerCountKeyNumber = -1;

/// The marker keys of a list of positions: a key for each eight of them in turn, the last one
/// maybe holding fewer, and "MarkerNo" with their count.
class MarkerKeys {
 public:
  /// Takes the positions in order; there are fewer than 2^31 of them.
  explicit MarkerKeys(std::vector<std::uint32_t> positions);

  /// How many marker keys the positions fill.
  std::int32_t MarkerKeyCount() const;

  /// Gives `visit` the number of each key in the order it is written: the marker keys in turn
  /// with "MarkerNo" (`kMarkerCountKeyNumber`) after the last full one, so that in a new
  /// section a partial group's key comes after the count.
  void ForEachKey(const std::function<void(std::int32_t number)>& visit) const;

  /// The name of key `number`, made in `name`, whose room it reuses.
  static std::string_view Name(std::int32_t number, std::string& name);

  /// The value of key `number`, made in `value`, whose room it reuses: the positions of a
  /// marker key in decimal, each followed by a blank, or the count of "MarkerNo".
  std::string_view Value(std::int32_t number, std::string& value) const;

 private:
  std::vector<std::uint32_t> positions_;
};

/// Makes the keys of `keys` in the Ruler section of `project` (an `ini::IniFile` or an
/// `ini::IniDocument`) key by key: marker keys 0 to `kHighestDeletedMarkerKey` are deleted,
/// then every key is written in turn.
template <typename Project>
void WriteMarkerKeys(Project& project, const MarkerKeys& keys) {
  std::string name;
  for (std::int32_t number = 0; number <= kHighestDeletedMarkerKey; ++number) {
    project.DeleteKey(kRulerSection, MarkerKeys::Name(number, name));
  }
  std::string value;
  keys.ForEachKey([&project, &keys, &name, &value](std::int32_t number) {
    project.WriteString(kRulerSection, MarkerKeys::Name(number, name), keys.Value(number, value));
  });
}

}  // namespace chapmark
