#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// ffmpeg's metadata file (";FFMETADATA1"), as ffmpeg reads it: a chapter is a "[CHAPTER]"
// line, then its TIMEBASE, START and END lines, then tags such as its title. Written in the
// coarsest time base that holds every time exactly, so that a list read from ffmpeg goes back
// to it unchanged.
namespace chapmark::formats {

/// `value` as a tag value of a metadata file: "=", ";", "#", "\" and the line ends LF and CR
/// each behind a backslash, which ffmpeg's reader removes. A final backslash gets a space
/// after it: that reader looks only at the byte before a line end, so after an escaped
/// backslash it would take the line end, and the next line, into the value.
std::string EscapeMetadataValue(std::string_view value);

/// The chapters of `text`, a whole metadata file, in order, with their starts, ends and titles
/// (the tag "title", its escaping undone; the last one wins, as in ffmpeg); the rate is not
/// used. The file must begin with ";FFMETADATA", which a UTF-8 byte-order mark may precede:
/// ffmpeg would not recognise such a file, but editors add the mark. Lines are cut as ffmpeg
/// cuts them: a section or tag line ends at CR, LF or NUL unless a backslash comes right
/// before, a timing line at LF or NUL; comment and empty lines are skipped. Only "[CHAPTER]"
/// at the start of a line begins a chapter; other sections and every tag are passed over. A
/// chapter has an optional "TIMEBASE=n/d" (both positive 32-bit; without it nanoseconds), then
/// "START=" and "END=", each with a decimal count, END's not below START's; blanks may follow
/// "=" and "/" and end the line. A timing line holds what ffmpeg reads of it, its first 255
/// bytes. Raises `EConvertError` naming the line for a timing line that breaks these rules, and
/// clearly for a missing header, a list that ends inside a chapter, an END before its START
/// and a title that is not UTF-8; `EIntOverflow` for a count past 64 bits or a time past the
/// tick range, rounded to the nearest tick.
ChapterList ReadFfmetadataList(std::string_view text, FrameRate rate);

/// Whether `text` begins with ";FFMETADATA", after a UTF-8 byte-order mark if any.
bool LooksLikeFfmetadataList(std::string_view text);

/// The denominator of the time base "1/<d>" of `list`: 30000, a project's units, when every
/// start and end is a whole one of them; else the smallest that holds each exactly, when it
/// fits 32 bits; else 1000000000, nanoseconds to the nearest.
std::int64_t FfmetadataTimeBase(const ChapterList& list);

/// The metadata file of `list`, whose starts do not go back: ";FFMETADATA1", then for each
/// chapter "[CHAPTER]", "TIMEBASE=1/<d>" (`FfmetadataTimeBase`), "START=", "END=" and its
/// title (`WrittenTitle`, escaped), each line ended by LF, no byte-order mark (ffmpeg would not
/// recognise the file). A chapter ends where `ChapterEnd` says: without END, ffmpeg would take
/// the title's line for it.
std::string WriteFfmetadataList(const ChapterList& list, FrameRate rate);

/// What a user should know of the metadata file of `list`: that its last chapter ends where it
/// starts when neither it nor the film (`-d`) has an end, as players of the MKV files ffmpeg
/// makes of it then show that chapter empty.
std::vector<std::string> FfmetadataNotes(const ChapterList& list);

}  // namespace chapmark::formats
