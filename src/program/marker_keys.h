#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ini/ini_document.h"

// The keys of a project's Ruler section that hold its markers.
namespace chapmark {

inline constexpr std::string_view kRulerSection = "Ruler";

/// The key that counts the markers.
inline constexpr std::string_view kMarkerCountKey = "MarkerNo";

/// The positions of a marker key, but for the last, which may hold fewer.
inline constexpr std::size_t kPositionsPerKey = 8;

/// The highest marker key a project loses before the new markers go in. Keys above it stay as
/// the project had them, unless a new marker key of the same name replaces them.
inline constexpr std::int32_t kHighestDeletedMarkerKey = 255;

/// Sets `name` to the name of marker key `number` (not negative), "MarkerPosition" and the
/// number in decimal, and returns it.
std::string_view MarkerKeyName(std::string& name, std::int32_t number);

/// Makes the marker keys of `positions` in the Ruler section of `project`, in this order:
/// marker keys 0 to `kHighestDeletedMarkerKey` deleted, one by one; a key for each full group
/// of eight positions in turn, each position in decimal followed by one blank; "MarkerNo" with
/// the number of positions; the key of the last group of one to seven, if there is one.
/// There are fewer than 2^31 positions.
void WriteMarkerKeys(ini::IniDocument& project, std::span<const std::uint32_t> positions);

}  // namespace chapmark
