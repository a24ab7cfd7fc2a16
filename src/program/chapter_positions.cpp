#include "program/chapter_positions.h"

#include <algorithm>

#include "errors/checked_int.h"
#include "ownutils/split_fields.h"
#include "program/chapter_list_reader.h"
#include "program/markers.h"

namespace chapmark {

std::vector<std::uint32_t> ReadChapterPositions(std::string_view chapterList) {
  ChapterListReader reader(chapterList);
  // At most a position a line: room for them at once, as growing a list of millions step by
  // step would move it again and again into fresh memory.
  std::vector<std::uint32_t> positions;
  positions.reserve(
      static_cast<std::size_t>(std::count(chapterList.begin(), chapterList.end(), '\n')) + 1);
  std::int32_t total = 0;
  for (;;) {
    // The fields view the line, which lasts until the next one is read.
    const std::vector<std::string_view> fields =
        ownUtils::SplitFields(reader.ReadLine(), ':', false);
    if (fields.size() < 4) {
      return positions;
    }
    total = CheckedAdd(total, 1);
    positions.push_back(TimeCodeToPosition(fields));
  }
}

}  // namespace chapmark
