#include "formats/project_markers.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "errors/checked_int.h"
#include "formats/chapter_count.h"
#include "formats/field_to_integer.h"
#include "ini/ini_line.h"
#include "ownutils/split_fields.h"

namespace chapmark::formats {

std::string MarkerKeyName(std::int32_t number) {
  return "MarkerPosition" + std::to_string(number);
}

namespace {

constexpr std::string_view kMarkerKeyPrefix = "MarkerPosition";

// The number of the marker key `name` names, as the reader finds keys: "MarkerPosition" in any
// case, then the number's decimal text. Nothing for any other name, "MarkerPosition007" among
// them, which no reader ever asks for.
std::optional<std::int32_t> MarkerKeyNumber(std::string_view name) {
  if (name.size() <= kMarkerKeyPrefix.size() ||
      ini::FoldedName(name.substr(0, kMarkerKeyPrefix.size())) !=
          ini::FoldedName(kMarkerKeyPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(kMarkerKeyPrefix.size());
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() ||
      std::to_string(number) != digits) {
    return std::nullopt;
  }
  return number;
}

void DeleteOldMarkerKeys(ini::IniDocument& project, std::size_t newPositions) {
  for (std::int32_t number = 0; number <= kHighestDeletedMarkerKey; ++number) {
    project.DeleteKey(kRulerSection, MarkerKeyName(number));
  }
  if (newPositions <= kPositionsPerKey * kHighestDeletedMarkerKey) {
    return;
  }
  for (const std::string& name : project.KeyNames(kRulerSection)) {
    if (const std::optional<std::int32_t> number = MarkerKeyNumber(name);
        number && *number > kHighestDeletedMarkerKey) {
      // Every line of the name: a later one would be found once the first is gone.
      while (project.DeleteKey(kRulerSection, name)) {
      }
    }
  }
}

}  // namespace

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
    // Every field of a value but the last ends with a blank: a value of too many is refused
    // before it is cut, however long it is.
    RequireFewEnoughChapters(positionList.size() +
                             static_cast<std::size_t>(std::ranges::count(markerValue, ' ')));
    const std::vector<Position> positions = ParseMarkerValue(markerValue);
    RequireFewEnoughChapters(positionList.size() + positions.size());
    positionList.insert(positionList.end(), positions.begin(), positions.end());
  }
}

void WriteMarkerKeys(ini::IniDocument& project, std::span<const Position> positions) {
  DeleteOldMarkerKeys(project, positions.size());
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
