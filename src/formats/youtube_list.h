#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter_timing.h"
#include "formats/frame_rate.h"

// Chapters in a YouTube video description: a line "M:SS Title" each below an hour, "H:MM:SS
// Title" from it, in whole seconds. YouTube shows them only when the list keeps its rules (the
// first at 0:00, at least three, each at least ten seconds long); the list is written anyway,
// and the rules it breaks are told.
namespace chapmark::formats {

/// The positions of the timestamps of `text`, a whole list, in the order of its lines; `rate`
/// is not used. A line ends at CR LF, LF or CR, a UTF-8 byte-order mark at the start is
/// dropped, and lines of blanks (spaces, tabs) or none and lines starting with "#" are skipped.
/// Every other line starts with "[H:]M:SS" or "[H:]MM:SS" (any digits of hours, minutes and
/// seconds at most 59) and goes on, if at all, with a blank and the title, which is dropped.
/// Raises `EConvertError` naming the first line that does not, and `EIntOverflow` for a time
/// past the last position.
std::vector<Position> ReadYoutubeList(std::string_view text, FrameRate rate);

/// The list of `positions`, which are not negative: a line "<timestamp> Chapter NN" each,
/// ended by LF, the timestamp the position's second rounded up, so that no chapter starts
/// before its mark. Two positions within a second may share it; `YoutubeNotes` tells.
std::string WriteYoutubeList(std::span<const Position> positions, const ChapterTiming& timing);

/// The rules of YouTube that the list of `positions` breaks once written, a line of the
/// program's words each, none when it keeps them all: the first chapter at 0:00, at least three
/// chapters, each at least ten seconds long, the last one up to the film's end. Without the
/// film's length the last one cannot be checked, which a line says.
std::vector<std::string> YoutubeNotes(std::span<const Position> positions,
                                      const ChapterTiming& timing);

}  // namespace chapmark::formats
