#include "program/chapter_positions.h"

#include <string_view>

#include "errors/checked_int.h"
#include "program/markers.h"

namespace chapmark {

std::vector<std::uint32_t> ReadChapterPositions(ChapterListReader& reader,
                                                ownUtils::FieldViews& fields,
                                                std::uint64_t sizeHint) {
  std::vector<std::uint32_t> positions;
  positions.reserve(PositionsToExpect(sizeHint));
  std::int32_t total = 0;
  for (;;) {
    // Most lists are plain time codes, a dozen bytes a line: those are taken where they stand,
    // as many at once as the bytes read ahead hold.
    const std::size_t before = positions.size();
    if (const std::size_t plain = AppendPlainLinePositions(reader.Ahead(), positions); plain != 0) {
      reader.Skip(plain);
      total = CheckedAdd(total, static_cast<std::int32_t>(positions.size() - before));
      continue;
    }
    // The view stays valid until the next line is read.
    const std::string_view line = reader.ReadLine();
    const QuickPosition quick = QuickTimeCodeToPosition(line);
    if (!quick.taken) {
      ownUtils::SplitFieldsInto(line, ':', false, fields);
      if (fields.size() < 4) {
        return positions;
      }
    }
    total = CheckedAdd(total, 1);
    positions.push_back(quick.taken ? quick.position : TimeCodeToPosition(fields));
  }
}

}  // namespace chapmark
