#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The chapter tracks of web players, WebVTT files: the line "WEBVTT", then a cue a chapter, its
// timing line "HH:MM:SS.mmm --> HH:MM:SS.mmm" and its title, the cues parted by empty lines.
namespace chapmark::formats {

/// `title` as the text of a chapter cue: `&`, `<` and `>` as character references, so that it
/// holds no tag and never "-->", and each CR or LF as a blank, as a line break would carry the
/// title into a second line and an empty line would end the cue.
std::string WebvttTitle(std::string_view title);

/// The chapters of the cues of `text`, a whole WebVTT file, in order, read as web players read
/// it: each cue's start, end and text, its lines joined by LF and its character references
/// undone (`UnescapeMarkup`). A UTF-8 byte-order mark may come first; a line ends at CR LF, LF or
/// CR. The first line is "WEBVTT", alone or followed by a blank or tab and any text; the lines
/// after it up to an empty one, or one holding "-->", are header lines. Then come blocks parted by
/// empty lines: a block whose first or second line holds "-->" is a cue, that line its timing line
/// "[H:]MM:SS.mmm
/// --> [H:]MM:SS.mmm" (hours of any number of digits, the rest exactly as shown, blanks or tabs
/// around the arrow, anything after the end a cue setting), the line before it the cue's name and
/// the lines after it, up to an empty one or one holding "-->", its title; a block that starts with
/// NOTE, STYLE or REGION is skipped. Raises `EConvertError` naming the line for a first line that
/// is not the header, a block that is none of these, a malformed timing line, and a cue that does
/// not end after it starts or starts before the cue before it, and a cue text that is not
/// UTF-8; `EIntOverflow` for a time past the tick range. The file counts milliseconds, not
/// frames: `rate` is not used.
ChapterList ReadWebvttList(std::string_view text, FrameRate rate);

/// Whether the first line of `text` is the header "WEBVTT", alone or followed by a blank or tab.
bool LooksLikeWebvttList(std::string_view text);

/// The chapter track of `list`, ascending: "WEBVTT", then for each chapter an empty line, its
/// timing line from its start to its `ChapterEnd` in rounded milliseconds (`MillisecondClock`),
/// and its `WrittenTitle` (`WebvttTitle`); LF ends every line. Raises `EConvertError` naming
/// the chapter whose end, rounded, is not after its start, as two starts less than a
/// millisecond apart give: WebVTT has no empty cue.
std::string WriteWebvttList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
