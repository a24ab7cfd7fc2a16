#pragma once

#include <cstdint>
#include <vector>

#include "ownutils/split_fields.h"
#include "program/chapter_list_reader.h"

namespace chapmark {

/// The positions of the lines of a chapter list, in order, up to its end: the first line of
/// fewer than four fields, `fields` being where each line other than a plain time code is cut.
/// `sizeHint`, the list's size in bytes when known (0 otherwise), makes room for its positions
/// at once. Raises what `TimeCodeToPosition` raises for a line, and `EIntOverflow` when the
/// count of lines leaves the signed 32-bit range.
std::vector<std::uint32_t> ReadChapterPositions(ChapterListReader& reader,
                                                ownUtils::FieldViews& fields,
                                                std::uint64_t sizeHint);

}  // namespace chapmark
