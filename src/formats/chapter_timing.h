#pragma once

#include <optional>

#include "formats/frame_rate.h"

namespace chapmark::formats {

/// What a chapter list is written with besides its positions.
struct ChapterTiming {
  FrameRate rate = kPalFrameRate;    ///< the frames of a format that counts frames
  std::optional<Position> duration;  ///< the film's length: where the last chapter ends
};

}  // namespace chapmark::formats
