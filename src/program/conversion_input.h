#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What both conversions do alike: find the input named on the command line and name the
// files that go beside it.
namespace chapmark {

inline constexpr std::string_view kRulerSection = "Ruler";

/// The input path, or nothing after writing "Datei nicht gefunden bzw. nicht angegeben!" and
/// the usage text when no argument is left or no file of that name exists.
std::optional<std::string> TakeInputPath();

/// The absolute form of `inputPath` without its extension, followed by `suffix`, made unique.
std::string OutputPathBeside(std::string_view inputPath, std::string_view suffix);

/// The name of marker key `number`: "MarkerPosition" and the number in decimal.
std::string MarkerKey(std::int32_t number);

}  // namespace chapmark
