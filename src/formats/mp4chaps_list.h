#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter_timing.h"
#include "formats/frame_rate.h"

// The chapter list of mp4chaps (MP4v2): "HH:MM:SS.mmm Title" a line. mp4chaps reads a time
// without a fraction as frames of the video track, so every time is written with its
// milliseconds, and a time without them is refused rather than guessed at.
namespace chapmark::formats {

/// The positions of the times of `text`, a whole list, in the order of its lines, each rounded
/// to the nearest unit; `rate` is not used. A line ends at CR LF, LF or CR, a UTF-8 byte-order
/// mark at the start is dropped, and trailing blanks (spaces, tabs) are cut; then empty lines
/// and lines starting with "#" are skipped. Every other line is a time "[H:]M:S.f" (any digits
/// of hours, minutes and seconds at most 59, one to nine of the fraction) up to its first
/// blank, then the title, which is dropped. Raises `EConvertError` naming the first line that
/// is not, with its own message for a time of digits and colons alone, and `EIntOverflow` for a
/// time past the last position.
std::vector<Position> ReadMp4chapsList(std::string_view text, FrameRate rate);

/// The list of `positions`, which are not negative: a line "HH:MM:SS.mmm Chapter NN" each,
/// ended by LF, the milliseconds rounded half up.
std::string WriteMp4chapsList(std::span<const Position> positions, const ChapterTiming& timing);

/// `title` as mp4chaps keeps it whole: on one line and at most 1023 bytes, cut before the
/// UTF-8 character that would not fit.
std::string Mp4chapsTitle(std::string_view title);

}  // namespace chapmark::formats
