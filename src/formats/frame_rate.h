#pragma once

#include <cstdint>
#include <string_view>

#include "formats/chapter.h"

// The frame rates of time codes, on the chapters' clock: every rate an editor or a DVD counts
// in has a whole number of ticks a frame.
namespace chapmark::formats {

/// The frames of a time code: a frame lasts `ticksPerFrame` ticks, and `framesPerSecond`
/// frames make a time code's second (30 for 30000/1001, whose time codes then run behind the
/// clock). Both are positive.
struct FrameRate {
  Ticks ticksPerFrame;
  std::int32_t framesPerSecond;

  bool operator==(const FrameRate&) const = default;
};

/// 25 frames a second, a frame 1200 of a project's units long.
inline constexpr FrameRate kPalFrameRate{kTicksPerSecond / 25, 25};

/// NTSC, 30000/1001 frames a second, a frame exactly 1001 of a project's units long; its time
/// codes count 30 frames a second (non-drop), so they run 3.6 s an hour behind the clock.
inline constexpr FrameRate kNtscFrameRate{kTicksPerSecond / 30000 * 1001, 30};

/// The project's units of a frame at `rate`, whole at both rates the DVD list knows.
constexpr std::int32_t UnitsPerFrame(FrameRate rate) {
  return static_cast<std::int32_t>(rate.ticksPerFrame / kTicksPerUnit);
}

/// Whether `rate` runs 1000/1001 as fast as its time codes count (23.976, 29.97, 59.94).
constexpr bool IsSlowedRate(FrameRate rate) {
  return rate.ticksPerFrame * rate.framesPerSecond != kTicksPerSecond;
}

/// Whether the DVD list counts at `rate`: 25 frames a second, or NTSC's.
constexpr bool IsDvdRate(FrameRate rate) {
  return rate == kPalFrameRate || rate == kNtscFrameRate;
}

/// The rate a user names: "24", "25", "30", "50", "60", "23.976" or "24000/1001", "29.97" or
/// "30000/1001", "59.94" or "60000/1001". Raises `EConvertError` quoting `text` and naming
/// these for any other.
FrameRate ReadFrameRate(std::string_view text);

}  // namespace chapmark::formats
