#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/frame_rate.h"
#include "ini/ini_document.h"

// The markers of a project: the keys of its Ruler section that hold their positions, each key
// a list of positions in decimal, every one followed by a blank.
namespace chapmark::formats {

inline constexpr std::string_view kRulerSection = "Ruler";

/// The key that counts the markers.
inline constexpr std::string_view kMarkerCountKey = "MarkerNo";

/// The positions of a marker key, but for the last, which may hold fewer.
inline constexpr std::size_t kPositionsPerKey = 8;

/// The highest marker key a project always loses before the new markers go in. Keys above it
/// stay as the project had them while the new keys end below it: they are then never read, as
/// reading stops at the first missing key. New keys that reach it take them all away too, or
/// the old keys right after the new ones would be read back as markers.
inline constexpr std::int32_t kHighestDeletedMarkerKey = 255;

/// The name of marker key `number` (not negative): "MarkerPosition" and the number in decimal.
std::string MarkerKeyName(std::int32_t number);

/// The positions of a marker value, its fields cut at every blank; a leading blank or two
/// blanks in a row give an empty field and so `EConvertError`, a trailing blank no field.
std::vector<Position> ParseMarkerValue(std::string_view markerValue);

/// The positions of the marker keys 0, 1, ... of `project`, in order, up to the first key that
/// is missing or holds "*". Raises what `ParseMarkerValue` raises for a key, and
/// `EConvertError` when they are more than `kMostChapters`.
std::vector<Position> ReadMarkerPositions(const ini::IniDocument& project);

/// Makes the marker keys of `positions` (none negative) in the Ruler section of `project`, in
/// this order: marker keys 0 to `kHighestDeletedMarkerKey` deleted, one by one, and when the
/// new keys reach that key, every marker key above it as well; a key for each
/// full group of eight positions in turn; "MarkerNo" with the number of positions; the key of
/// the last group of one to seven, if there is one. There are fewer than 2^31 positions.
void WriteMarkerKeys(ini::IniDocument& project, std::span<const Position> positions);

}  // namespace chapmark::formats
