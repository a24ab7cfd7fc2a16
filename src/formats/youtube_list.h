#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// Chapters in a YouTube video description: a line "M:SS Title" each below an hour, "H:MM:SS
// Title" from it, in whole seconds. YouTube shows them only when the list keeps its rules (the
// first at 0:00, at least three, each at least ten seconds long); the list is written anyway,
// and the rules it breaks are told.
namespace chapmark::formats {

/// The chapters of the timestamps of `text`, a whole description, in the order of its lines,
/// read as YouTube reads it; `rate` is not used. A line ends at CR LF, LF or CR, a UTF-8
/// byte-order mark at the start is dropped. A line that begins, after blanks (spaces, tabs),
/// with a timestamp "[H:]M:SS" or "[H:]MM:SS" (any digits of hours), possibly in "()" or "[]"
/// or followed by ":", and then blanks or its end, is a chapter; the title is the rest after
/// blanks and one separator "-", "|", en or em dash, if any. Every other line is passed over.
/// Raises `EConvertError` naming the line by its number for a timestamp whose minutes or
/// seconds pass 59 or whose title is not UTF-8, and for a description without a timestamp;
/// `EIntOverflow` for a time past the tick range.
ChapterList ReadYoutubeList(std::string_view text, FrameRate rate);

/// Whether a line of `text` begins with a timestamp as `ReadYoutubeList` reads it.
bool LooksLikeYoutubeList(std::string_view text);

/// `title` as the title of a line of the list: on one line (`OneLineTitle`), and a title that
/// starts with "- " gets another, which a reader drops.
std::string YoutubeTitle(std::string_view title);

/// The list of `list`, no start negative: a line "<timestamp> <title>" each (`YoutubeTitle` of
/// `WrittenTitle`), ended by LF, the timestamp the start's second rounded up, so that no chapter
/// starts before its mark. Two starts within a second may share it; `YoutubeNotes` tells.
std::string WriteYoutubeList(const ChapterList& list, FrameRate rate);

/// The rules of YouTube that `list` breaks once written, a line of the program's words each,
/// none when it keeps them all: the first chapter at 0:00, at least three chapters, each at
/// least ten seconds long, the last one up to the film's end. Without the film's length the
/// last one cannot be checked, which a line says.
std::vector<std::string> YoutubeNotes(const ChapterList& list);

}  // namespace chapmark::formats
