#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// Audacity's label track as it exports it (File > Export > Export Labels): a line
// "start TAB end TAB title" a label, its times in seconds with six decimals. A point label has
// its end at its start; a label with a spectral selection adds a line starting with "\".
namespace chapmark::formats {

/// The chapters of the labels of `text`, a whole label file, in the order of its lines, read as
/// Audacity reads it; `rate` is not used. A line ends at CR LF, LF or CR, a UTF-8 byte-order
/// mark at the start is dropped, blank lines and lines starting with "\" are passed over. A
/// label line is "start TAB end TAB title" or, as older releases read it, "start TAB title";
/// a time is seconds with "." or "," before an exact fraction of up to nine digits; the title
/// is all after the time's tab, tabs included. A label's end is the chapter's end; a point
/// label is a chapter without one, which ends where the next begins. Raises `EConvertError`
/// naming the line for any other line, an end before its start and a title that is not UTF-8;
/// `EIntOverflow` for a time past the tick range.
ChapterList ReadAudacityList(std::string_view text, FrameRate rate);

/// Whether `text` holds a label line and nothing but label lines, blank lines and "\" lines.
bool LooksLikeAudacityList(std::string_view text);

/// The label file of `list`, no time negative: "start TAB end TAB title" and LF for each
/// chapter, the times in seconds with six decimals, rounded half up, its `OneLineTitle`. A
/// chapter with an end of its own is a region label; one without is a point label, but for the
/// last, which ends at `ChapterEnd`.
std::string WriteAudacityList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
