#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/chapter_formats.h"
#include "formats/frame_rate.h"
#include "formats/list_read.h"

// The readers and writers of the formats at a project's positions: most of their rules are
// about times, which read most plainly as positions, untitled chapters without ends.
namespace chapmark::testutil {

/// What a list is written with besides its chapters: the frame rate, and the film's length as
/// a position.
struct Timing {
  formats::FrameRate rate = formats::kPalFrameRate;
  std::optional<formats::Position> duration;
};

/// Untitled chapters without ends at `positions`, and the film's length of `timing`.
inline formats::ChapterList ChaptersAt(const std::vector<formats::Position>& positions,
                                       const Timing& timing = {}) {
  formats::ChapterList list;
  for (const formats::Position position : positions) {
    list.chapters.push_back({.start = formats::TicksOfPosition(position),
                             .end = std::nullopt,
                             .title = {},
                             .colour = {},
                             .note = {}});
  }
  if (timing.duration) {
    list.length = formats::TicksOfPosition(*timing.duration);
  }
  return list;
}

/// The starts of `list` as positions.
inline std::vector<formats::Position> StartPositions(const formats::ChapterList& list) {
  std::vector<formats::Position> positions;
  for (const formats::Chapter& chapter : list.chapters) {
    positions.push_back(formats::PositionOfTicks(chapter.start));
  }
  return positions;
}

/// What `writer` makes of untitled chapters at `positions` with `timing`.
inline std::string Written(formats::ChapterWriter writer,
                           const std::vector<formats::Position>& positions,
                           const Timing& timing = {}) {
  return writer(ChaptersAt(positions, timing), timing.rate);
}

/// The starts of the chapters that a reader read, as positions.
inline std::vector<formats::Position> StartPositions(const formats::ListRead& read) {
  return StartPositions(read.list);
}

/// The starts, as positions, of the chapters that `reader` (a format's own, or the row's)
/// reads from `text` at `rate`.
template <typename Reader>
std::vector<formats::Position> StartsRead(Reader reader, std::string_view text,
                                          formats::FrameRate rate = formats::kPalFrameRate) {
  return StartPositions(reader(text, rate));
}

}  // namespace chapmark::testutil
