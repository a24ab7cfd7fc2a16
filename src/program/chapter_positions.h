#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace chapmark {

/// The positions of the time codes of `chapterList`, the whole text of a chapter list, in
/// order, up to its first line of fewer than four fields (the end of the text gives such
/// lines). Raises what `TimeCodeToPosition` raises for a line, and `EIntOverflow` when the
/// count of time codes leaves the signed 32-bit range.
std::vector<std::uint32_t> ReadChapterPositions(std::string_view chapterList);

}  // namespace chapmark
