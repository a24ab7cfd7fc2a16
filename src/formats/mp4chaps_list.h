#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The chapter list of mp4chaps (MP4v2): "HH:MM:SS.mmm Title" a line. mp4chaps reads a time
// without a fraction as frames of the video track, so every time is written with its
// milliseconds, and a time without them is refused rather than guessed at.
namespace chapmark::formats {

/// The chapters of the times of `text`, a whole list, in the order of its lines; `rate` is not
/// used. A line ends at CR LF, LF or CR, a UTF-8 byte-order
/// mark at the start is dropped, and trailing blanks (spaces, tabs) are cut; then empty lines
/// and lines starting with "#" are skipped. Every other line is a time "[H:]M:S.f" (any digits
/// of hours, minutes and seconds at most 59, one to nine of the fraction) up to its first
/// blank, then blanks and the title. Raises `EConvertError` naming the first line that is not,
/// with its own message for a time of digits and colons alone, or whose title is not UTF-8,
/// and `EIntOverflow` for a time past the tick range.
ChapterList ReadMp4chapsList(std::string_view text, FrameRate rate);

/// Whether the first line of `text` that is neither blank nor a comment begins with a time with
/// a fraction "[H:]M:S.f" and then a blank or its end.
bool LooksLikeMp4chapsList(std::string_view text);

/// The list of `list`, no start negative: a line "HH:MM:SS.mmm <title>" each
/// (`Mp4chapsTitle` of `WrittenTitle`), ended by LF, the milliseconds rounded half up.
std::string WriteMp4chapsList(const ChapterList& list, FrameRate rate);

/// `title` as mp4chaps keeps it whole: on one line and at most 1023 bytes, cut before the
/// UTF-8 character that would not fit.
std::string Mp4chapsTitle(std::string_view title);

}  // namespace chapmark::formats
