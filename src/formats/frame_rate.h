#pragma once

#include <cstdint>

// Positions of chapter marks are counted in units of 1/30000 s, whatever the frame rate: a
// format that counts frames converts through the rate it is given.
namespace chapmark::formats {

/// A chapter mark's position in units of 1/30000 s. Positions read from a chapter list are
/// never negative; those of a project may be.
using Position = std::int32_t;

/// The units of a second.
inline constexpr std::int32_t kUnitsPerSecond = 30000;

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
