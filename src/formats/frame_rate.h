#pragma once

#include <cstdint>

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

}  // namespace chapmark::formats
