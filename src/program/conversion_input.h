#pragma once

#include <array>
#include <cstddef>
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

/// The name of marker key `number`: "MarkerPosition" and the number in decimal. It is built
/// in place rather than in a string, since a conversion names one key for every eight markers.
class MarkerKey {
 public:
  explicit MarkerKey(std::int32_t number);

  std::string_view Name() const { return {text_.data(), size_}; }

 private:
  // "MarkerPosition-2147483648" is the longest name.
  std::array<char, 25> text_{};
  std::size_t size_ = 0;
};

}  // namespace chapmark
