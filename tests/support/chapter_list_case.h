#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/chapter_formats.h"
#include "formats/frame_rate.h"
#include "support/caught_error.h"
#include "support/chapter_positions.h"

namespace chapmark::testutil {

/// A whole chapter list and what a reader makes of it at `rate`: the positions, or the error
/// it raises and no positions.
struct ListCase {
  const char* name;
  std::string text;
  std::vector<formats::Position> positions;
  std::optional<RaisedError> error;
  formats::FrameRate rate = formats::kPalFrameRate;
  friend void PrintTo(const ListCase& row, std::ostream* out) { *out << row.name; }
};

/// The name of the test of a row: the row's own.
inline std::string ListCaseName(const testing::TestParamInfo<ListCase>& row) {
  return row.param.name;
}

/// Checks what `reader` (a format's own, or the row's) makes of the list of `row`.
template <typename Reader>
void ExpectListRead(Reader reader, const ListCase& row) {
  std::vector<formats::Position> positions;
  EXPECT_EQ(row.error, ErrorRaisedBy([reader, &row, &positions] {
              positions = StartPositions(reader(row.text, row.rate));
            }));
  EXPECT_EQ(row.positions, positions);
}

/// A whole chapter list and the chapters a reader makes of it exactly, their ends and titles
/// too, or the error it raises and no chapters: for the formats whose times a project's
/// positions cannot hold.
struct ChaptersCase {
  const char* name;
  std::string text;
  std::vector<formats::Chapter> chapters;
  std::optional<RaisedError> error;
  friend void PrintTo(const ChaptersCase& row, std::ostream* out) { *out << row.name; }
};

/// The name of the test of a row: the row's own.
inline std::string ChaptersCaseName(const testing::TestParamInfo<ChaptersCase>& row) {
  return row.param.name;
}

/// Checks what `reader` makes of the list of `row`.
template <typename Reader>
void ExpectChaptersRead(Reader reader, const ChaptersCase& row) {
  std::vector<formats::Chapter> chapters;
  EXPECT_EQ(row.error, ErrorRaisedBy([reader, &row, &chapters] {
              chapters = reader(row.text, formats::kPalFrameRate).chapters;
            }));
  EXPECT_EQ(row.chapters, chapters);
}

/// Checks that `reader` refuses a list whose line `bad` stands between two lines `good`, with
/// the error that names it as line 2 and shows `shape`, what a line of the list looks like.
template <typename Reader>
void ExpectBadLineNamed(Reader reader, const std::string& good, const std::string& bad,
                        const std::string& shape) {
  const std::string list = good + "\r\n" + bad + "\r\n" + good + "\r\n";
  EXPECT_EQ(BadListLine(2, bad, shape),
            ErrorRaisedBy([reader, &list] { reader(list, formats::kPalFrameRate); }));
}

}  // namespace chapmark::testutil
