#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The OGM "simple chapters" list that mkvmerge, HandBrake, MP4Box and Subler read: for each
// chapter a line "CHAPTER01=HH:MM:SS.mmm" and a line "CHAPTER01NAME=<title>". Milliseconds
// hold every 25 fps frame exactly; other times round to the nearest millisecond.
namespace chapmark::formats {

/// The chapters of the time lines of `text`, a whole list, in order; the rate is not used.
/// Lines end at CR LF, LF or CR, a UTF-8 byte-order mark at the start belongs to none, and
/// blank lines are skipped. A time line is "CHAPTER", a number, "=" and hours, minutes and
/// seconds between ":", then "." or "," and one to nine digits of a fraction of a second, with
/// blanks allowed around each piece; minutes and seconds at most 59. A line
/// "CHAPTER<number>NAME=<title>" may follow a time line and gives its chapter's title, every
/// byte after the "=" as it stands; the numbers are not compared. Raises `EConvertError`
/// naming any other line or a title that is not UTF-8, and `EIntOverflow` for a time past the
/// tick range.
ChapterList ReadOgmList(std::string_view text, FrameRate rate);

/// Whether the first line of `text` that is not blank begins with "CHAPTER", a number and "=".
bool LooksLikeOgmList(std::string_view text);

/// The list of `list`, no start negative, in its order: a UTF-8 byte-order mark (without it
/// mkvmerge reads the titles in the locale's character set), then for chapter NN (two digits,
/// three from 100) "CHAPTERNN=" and its start with the milliseconds rounded half up, and
/// "CHAPTERNNNAME=" and its `WrittenTitle` on one line, each line ended by LF. The list has no
/// ends.
std::string WriteOgmList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
