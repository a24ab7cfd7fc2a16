#include "program/chapter_positions.h"

#include "errors/checked_int.h"
#include "ownutils/split_fields.h"
#include "program/chapter_list_reader.h"
#include "program/markers.h"

namespace chapmark {

std::vector<std::uint32_t> ReadChapterPositions(std::string_view chapterList) {
  ChapterListReader reader(chapterList);
  std::vector<std::uint32_t> positions;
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
