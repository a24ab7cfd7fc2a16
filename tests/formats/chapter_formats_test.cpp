#include "formats/chapter_formats.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/dvdlab_list.h"

namespace chapmark::formats {
namespace {

// The conversions name their files after the default format and convert through its row.
TEST(DefaultChapterFormatTest, IsTheDvdlabList) {
  const ChapterFormat& format = DefaultChapterFormat();
  EXPECT_EQ("dvdlab", format.name);
  EXPECT_EQ(".txt", format.extension);
  const std::vector<Position> positions = {1001, 30030};
  const FrameRate ntsc{1001, 30};
  EXPECT_EQ(WriteDvdlabList(positions, ntsc), format.writer(positions, ntsc));
  EXPECT_EQ(positions, format.reader("00:00:00:01\r\n00:00:01:00\r\n", ntsc));
}

}  // namespace
}  // namespace chapmark::formats
