#pragma once

#include <cstdint>

// The frame rates of the DVD list's time codes, in the project's units: both rates it knows
// have whole units a frame.
namespace chapmark::formats {

/// The frames of a time code: `unitsPerFrame` units make a frame, `framesPerSecond` frames
/// make a time code's second. Both are positive.
struct FrameRate {
  std::int32_t unitsPerFrame;
  std::int32_t framesPerSecond;

  bool operator==(const FrameRate&) const = default;
};

/// 25 frames a second, a frame 1200 units long: a second is exactly 30000 units.
inline constexpr FrameRate kPalFrameRate{1200, 25};

/// NTSC, 30000/1001 frames a second, a frame exactly 1001 units long; its time codes count 30
/// frames a second (non-drop), so they run 3.6 s an hour behind the clock.
inline constexpr FrameRate kNtscFrameRate{1001, 30};

}  // namespace chapmark::formats
