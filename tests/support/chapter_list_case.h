#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/chapter_formats.h"
#include "support/caught_error.h"

namespace chapmark::testutil {

/// A whole chapter list and what its reader makes of it: the positions, or the error it raises
/// and then no positions.
struct ChapterListCase {
  const char* name;
  std::string text;
  std::vector<formats::Position> positions;
  std::optional<RaisedError> error;
  friend void PrintTo(const ChapterListCase& row, std::ostream* out) { *out << row.name; }
};

/// The name of the row's test.
inline std::string ChapterListCaseName(const testing::TestParamInfo<ChapterListCase>& row) {
  return row.param.name;
}

/// Checks that `reader` makes of the row's list, at 25 frames a second, what the row says.
inline void ExpectListReadAsTheRowSays(const ChapterListCase& row, formats::ChapterReader reader) {
  std::vector<formats::Position> positions;
  EXPECT_EQ(row.error, ErrorRaisedBy([&row, &positions, reader] {
              positions = reader(row.text, formats::kPalFrameRate);
            }));
  EXPECT_EQ(row.positions, positions);
}

}  // namespace chapmark::testutil
