#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// CUE sheets, the track lists of CD images, DJ mixes and audiobooks: a track a chapter, its
// start "INDEX 01 MM:SS:FF" in CD frames, 75 a second, its title "TITLE", the media file named
// once by "FILE" ahead of them.
namespace chapmark::formats {

/// The frames of a second of a CUE sheet.
inline constexpr FrameRate kCueFrameRate{kTicksPerSecond / 75, 75};

/// The chapters of the tracks of `text`, a whole sheet, in the order of its lines; `rate` is
/// not used. A line ends at CR LF, LF or CR, a UTF-8 byte-order mark at the start is dropped.
/// A keyword begins each line after blanks: "TRACK nn TYPE" begins a chapter, its "INDEX 01
/// MM:SS:FF" (minutes of any digits) is its start, its "TITLE" its title (in quotes, or the rest
/// of the line); "INDEX 00" (the pregap) and further indexes are passed over, as are "REM",
/// "PERFORMER", "SONGWRITER", "CATALOG", "CDTEXTFILE", "ISRC", "FLAGS", "PREGAP", "POSTGAP" and
/// the sheet's own "TITLE". The name of "FILE" is the list's media. Raises `EConvertError`
/// naming the line for any other line, a second "FILE" (whose tracks count from its own start),
/// a track without "INDEX 01" and a title that is not UTF-8; `EIntOverflow` for a time past the
/// tick range.
ChapterList ReadCueList(std::string_view text, FrameRate rate);

/// Whether `text` holds a line "TRACK nn TYPE" and a line "INDEX nn MM:SS:FF".
bool LooksLikeCueList(std::string_view text);

/// The sheet of `list`, its starts ascending and not negative: "FILE" with the list's media
/// (its type MP3, AIFF or WAVE by its extension), then for each chapter "TRACK nn AUDIO", its
/// "TITLE" in quotes (`OneLineTitle` of `WrittenTitle`, each '"' made "'": the format has no
/// escape) and "INDEX 01" with its start rounded to the nearest frame, half a frame up; lines
/// end with LF, and a byte-order mark leads a sheet that is not ASCII, the only sign of UTF-8
/// a sheet can bear. Raises `EConvertError` when the list names no media or one with a quote
/// or line break, when it holds more than 99 chapters (tracks count to 99), and when two
/// chapters start on the same frame.
std::string WriteCueList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
