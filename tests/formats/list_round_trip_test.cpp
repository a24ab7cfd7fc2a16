// Chapters from any list to any other where both formats hold them exactly: starts, ends and
// titles come back unchanged, at whole milliseconds, PAL and NTSC frames, 23.976 fps frames and
// CD frames. The film's length and its media are the run's, as a conversion gives them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/chapter.h"
#include "formats/chapter_formats.h"

namespace chapmark::formats {
namespace {

// Times on one clock, the rate a format that counts frames counts them at, and the formats
// that hold every time of that clock exactly.
struct Grid {
  const char* name;
  Ticks step;  ///< the clock's tick: every start and end is a multiple of it
  FrameRate rate;
  std::vector<std::string> exact;
};

const Grid kGrids[] = {
    {"PAL frames",
     kTicksPerSecond / 25,
     kPalFrameRate,
     {"dvdlab", "ffmetadata", "ogm", "webvtt", "mp4chaps", "podcast", "audacity", "cue"}},
    {"milliseconds",
     kTicksPerSecond / 1000,
     kPalFrameRate,
     {"ffmetadata", "ogm", "webvtt", "mp4chaps", "podcast", "audacity"}},
    {"NTSC frames",
     kTicksPerSecond * 1001 / 30000,
     kNtscFrameRate,
     {"dvdlab", "ffmetadata", "podcast"}},
    {"23.976 fps frames", kTicksPerSecond * 1001 / 24000, kPalFrameRate, {"ffmetadata", "podcast"}},
    {"CD frames", kTicksPerSecond / 75, kPalFrameRate, {"ffmetadata", "podcast", "cue"}},
};

// Chapters of `grid` with odd gaps and a chapter of one step, each titled where both formats
// hold titles, and ends of their own where both hold ends.
ChapterList Chapters(const Grid& grid, bool titles, bool ends) {
  ChapterList list;
  Ticks start = 0;
  for (const std::int64_t gap : {1, 7, 1, 1000, 36001, 3, 90000}) {
    list.chapters.push_back({.start = start,
                             .end = ends ? std::optional(start + grid.step) : std::nullopt,
                             .title = titles ? "Kapitel " + std::to_string(start) : "",
                             .colour = {},
                             .note = {}});
    start += gap * grid.step;
  }
  list.length = start;
  list.media = "film.wav";
  return list;
}

TEST(ListRoundTripTest, ExactFormatsKeepStartsEndsAndTitlesFromListToList) {
  for (const Grid& grid : kGrids) {
    for (const std::string& fromName : grid.exact) {
      for (const std::string& toName : grid.exact) {
        const ChapterFormat& from = FindChapterFormat(fromName);
        const ChapterFormat& to = FindChapterFormat(toName);
        const bool titles = from.titles && to.titles;
        const bool ends = from.lastEnd != LastEnd::kNone && to.lastEnd != LastEnd::kNone;
        const ChapterList list = Chapters(grid, titles, ends);
        ChapterList read = from.reader(WriteChapterList(from, list, grid.rate), grid.rate).list;
        read.length = list.length;
        read.media = list.media;
        ChapterList back = to.reader(WriteChapterList(to, read, grid.rate), grid.rate).list;
        back.length = list.length;
        ASSERT_EQ(list.chapters.size(), back.chapters.size()) << grid.name << fromName << toName;
        for (std::size_t index = 0; index < list.chapters.size(); ++index) {
          EXPECT_EQ(list.chapters[index].start, back.chapters[index].start)
              << grid.name << ": " << fromName << " -> " << toName << ", chapter " << index;
          EXPECT_EQ(ChapterEnd(list, index), ChapterEnd(back, index))
              << grid.name << ": " << fromName << " -> " << toName << ", chapter " << index;
          if (titles) {
            EXPECT_EQ(list.chapters[index].title, back.chapters[index].title)
                << grid.name << ": " << fromName << " -> " << toName;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace chapmark::formats
