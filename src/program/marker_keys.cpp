#include "program/marker_keys.h"

#include <array>
#include <charconv>

#include "errors/checked_int.h"

namespace chapmark {

std::string_view MarkerKeyName(std::string& name, std::int32_t number) {
  // Made in the room `name` has from the key before, as a conversion asks for keys in turn.
  std::array<char, 10> digits{};
  char* end = std::to_chars(digits.begin(), digits.end(), number).ptr;
  name.assign("MarkerPosition").append(digits.data(), end);
  return name;
}

void WriteMarkerKeys(ini::IniDocument& project, std::span<const std::uint32_t> positions) {
  std::string name;
  for (std::int32_t number = 0; number <= kHighestDeletedMarkerKey; ++number) {
    project.DeleteKey(kRulerSection, MarkerKeyName(name, number));
  }
  std::string group;
  std::size_t inGroup = 0;
  std::int32_t keyNumber = 0;
  for (const std::uint32_t position : positions) {
    group += std::to_string(position);
    group += ' ';
    if (++inGroup == kPositionsPerKey) {
      project.WriteString(kRulerSection, MarkerKeyName(name, keyNumber), group);
      group.clear();
      inGroup = 0;
      keyNumber = CheckedAdd(keyNumber, 1);
    }
  }
  // The count goes in before the last, partial group, so that in a section made anew the keys
  // stand in the order that chapter lists have always given them.
  project.WriteString(kRulerSection, kMarkerCountKey, std::to_string(positions.size()));
  if (!group.empty()) {
    project.WriteString(kRulerSection, MarkerKeyName(name, keyNumber), group);
  }
}

}  // namespace chapmark
