#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter_timing.h"
#include "formats/frame_rate.h"

// ffmpeg's metadata file (";FFMETADATA1"), as ffmpeg reads it: a chapter is a "[CHAPTER]"
// line, then its TIMEBASE, START and END lines, then tags such as its title. Written in units
// of 1/30000 s, so no position rounds.
namespace chapmark::formats {

/// `value` as a tag value of a metadata file: "=", ";", "#", "\" and the line ends LF and CR
/// each behind a backslash, which ffmpeg's reader removes. A final backslash gets a space
/// after it: that reader looks only at the byte before a line end, so after an escaped
/// backslash it would take the line end, and the next line, into the value.
std::string EscapeMetadataValue(std::string_view value);

/// The starts of the chapters of `text`, a whole metadata file, in order; the rate is not
/// used. The file must begin with ";FFMETADATA", which a UTF-8 byte-order mark may precede:
/// ffmpeg would not recognise such a file, but editors add the mark. Lines are cut as ffmpeg
/// cuts them: a section or tag line ends at CR, LF or NUL unless a backslash comes right
/// before, a timing line at LF or NUL; comment and empty lines are skipped. Only "[CHAPTER]"
/// at the start of a line begins a chapter; other sections and every tag are passed over. A
/// chapter has an optional "TIMEBASE=n/d" (both positive 32-bit; without it nanoseconds), then
/// "START=" and "END=", each with a decimal count, END's not below START's; blanks may follow
/// "=" and "/" and end the line. A timing line holds what ffmpeg reads of it, its first 255
/// bytes. Raises `EConvertError` naming the line for a timing line that breaks these rules, and
/// clearly for a missing header, a list that ends inside a chapter and an END before its
/// START; `EIntOverflow` for a count past 64 bits or a start past the last position, rounded
/// to the nearest unit (half up).
std::vector<Position> ReadFfmetadataList(std::string_view text, FrameRate rate);

/// The metadata file of `positions`, which do not go back: ";FFMETADATA1", then for each
/// chapter "[CHAPTER]", "TIMEBASE=1/30000", "START=", "END=" and its title "Chapter NN", each
/// line ended by LF, no byte-order mark (ffmpeg would not recognise the file). A chapter ends
/// where the next starts, the last at the film's end, or where it starts when that is not
/// given: without END, ffmpeg would take the title's line for it.
std::string WriteFfmetadataList(std::span<const Position> positions, const ChapterTiming& timing);

}  // namespace chapmark::formats
