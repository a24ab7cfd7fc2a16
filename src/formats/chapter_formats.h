#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/frame_rate.h"

// The formats a chapter list can have, one row each: a new format is a file with its reader
// and writer and a row in the table.
namespace chapmark::formats {

/// The positions of the chapters of `text`, a whole chapter list, in order.
using ChapterReader = std::vector<Position> (*)(std::string_view text, FrameRate rate);

/// The whole chapter list of `positions`, all of them at once, as a format that gives each
/// chapter its end takes it from the next.
using ChapterWriter = std::string (*)(std::span<const Position> positions, FrameRate rate);

struct ChapterFormat {
  std::string_view name;       ///< names the format; "_<name>.wbp" ends a project made from it
  std::string_view extension;  ///< the extension of a chapter list, "." included
  ChapterReader reader;
  ChapterWriter writer;
};

/// The format the conversions use: the DVD-authoring list of time codes.
const ChapterFormat& DefaultChapterFormat();

}  // namespace chapmark::formats
