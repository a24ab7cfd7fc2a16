#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A project holds no chapter titles, yet the formats of video tools want one for each chapter:
// without it, ffmpeg's MP4 output shifts the titles of the chapters after it.
namespace chapmark::formats {

/// "01", "02", ..., "99", "100", ...: the number `number` (from 1) as chapter lists count
/// their chapters, at least two digits.
std::string ChapterNumber(std::size_t number);

/// "Chapter 01", "Chapter 02", ...: the title of the chapter numbered `number` (from 1), at
/// least two digits, as mkvmerge names a chapter without a title.
std::string ChapterTitle(std::size_t number);

/// `title` with each CR and LF made a blank: in the formats that write a chapter a line, time
/// first, a line break in a title would start a line that is no chapter.
std::string OneLineTitle(std::string_view title);

}  // namespace chapmark::formats
