#include "formats/project_markers.h"

#include "errors/checked_int.h"
#include "formats/field_to_integer.h"
#include "ownutils/split_fields.h"

namespace chapmark::formats {

std::string MarkerKeyName(std::int32_t number) {
  return "MarkerPosition" + std::to_string(number);
}

std::vector<Position> ParseMarkerValue(std::string_view markerValue) {
  const std::vector<std::string_view> fields = ownUtils::SplitFields(markerValue, ' ', false);
  std::vector<Position> positions;
  positions.reserve(fields.size());
  for (const std::string_view field : fields) {
    positions.push_back(FieldToInteger(field));
  }
  return positions;
}

std::vector<Position> ReadMarkerPositions(const ini::IniDocument& project) {
  std::vector<Position> positionList;
  for (std::int32_t keyNumber = 0;; keyNumber = CheckedAdd(keyNumber, 1)) {
    const std::string markerValue =
        project.FindValue(kRulerSection, MarkerKeyName(keyNumber)).value_or("*");
    if (markerValue == "*") {
      return positionList;
    }
    const std::vector<Position> positions = ParseMarkerValue(markerValue);
    // The count of the list is a signed 32-bit integer, like every counter here.
    CheckedAdd(static_cast<std::int32_t>(positionList.size()),
               static_cast<std::int32_t>(positions.size()));
    positionList.insert(positionList.end(), positions.begin(), positions.end());
  }
}

void WriteMarkerKeys(ini::IniDocument& project, std::span<const Position> positions) {
  for (std::int32_t number = 0; number <= kHighestDeletedMarkerKey; ++number) {
    project.DeleteKey(kRulerSection, MarkerKeyName(number));
  }
  std::string group;
  std::size_t inGroup = 0;
  std::int32_t keyNumber = 0;
  for (const Position position : positions) {
    group += std::to_string(position);
    group += ' ';
    if (++inGroup == kPositionsPerKey) {
      project.WriteString(kRulerSection, MarkerKeyName(keyNumber), group);
      group.clear();
      inGroup = 0;
      keyNumber = CheckedAdd(keyNumber, 1);
    }
  }
  // The count goes in before the last, partial group, so that in a section made anew the keys
  // stand in the order that chapter lists have always given them.
  project.WriteString(kRulerSection, kMarkerCountKey, std::to_string(positions.size()));
  if (!group.empty()) {
    project.WriteString(kRulerSection, MarkerKeyName(keyNumber), group);
  }
}

}  // namespace chapmark::formats
