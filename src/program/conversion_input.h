#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What both conversions do alike: find the input named on the command line and name the
// files that go beside it.
namespace chapmark {

inline constexpr std::string_view kRulerSection = "Ruler";

/// What the names of the marker keys start with, before their number.
inline constexpr std::string_view kMarkerKeyPrefix = "MarkerPosition";

struct ConversionState;

/// Stores the input path in `state` and returns true; or writes "Datei nicht gefunden bzw.
/// nicht angegeben!" and the usage text and returns false when no argument is left or no file
/// of that name exists.
bool TakeInputPath(ConversionState& state);

/// The absolute form of `inputPath` without its extension, followed by `suffix`, made unique.
std::string OutputPathBeside(std::string_view inputPath, std::string_view suffix);

/// Sets `name` to the name of marker key `number` (not negative), "MarkerPosition" and the
/// number in decimal, and returns it. It reuses the room `name` has, since a conversion names
/// one key for every eight markers.
std::string_view MarkerKeyName(std::string& name, std::int32_t number);

}  // namespace chapmark
