#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The chapters of podcast apps, Podcasting 2.0's JSON chapters: an object with "version" and
// "chapters", an array of objects each with "startTime" and optionally "title" and "endTime",
// in seconds. Read with nlohmann-json; every time from its decimal text, never a float.
namespace chapmark::formats {

/// The chapters of `text`, a whole JSON chapter file, in the order of its array "chapters":
/// each one's "startTime", its "endTime" where it has one that is not null, and its "title" (none
/// for null). Every other key, of the file or of a chapter ("version", "img", "url", "toc",
/// "location", ...), is passed over whatever it holds: a chapter with "toc": false is one, as
/// the model has no hidden chapters. A key that comes twice counts the last time, as in
/// JavaScript. A UTF-8 byte-order mark may come first. Times are read by
/// `DecimalSecondsToTicks`. Raises `EConvertError` for text that is not JSON, naming its line
/// and byte and quoting what was read there; for a file that is no object with an array
/// "chapters"; and naming the chapter by its number for one that is no object, has no
/// "startTime", a time that is no number or is negative, an "endTime" before its "startTime", or
/// a title that is no string. `EIntOverflow` for a time past the tick range. The file counts
/// seconds, not frames: `rate` is not used.
ChapterList ReadPodcastList(std::string_view text, FrameRate rate);

/// Whether `text` begins as a JSON chapter file: an object whose array "chapters" is empty or
/// holds, first, an object with the key "startTime". JSON that breaks off or goes wrong after
/// that still bears the signs, so that its reader can say where.
bool LooksLikePodcastList(std::string_view text);

/// The JSON chapter file of `list`, no start negative and none going back: "version" "1.2.0",
/// then "chapters" with an object a line, its "startTime", its `WrittenTitle` and its own end
/// as "endTime", the last chapter's the film's length where it has no end of its own; times by
/// `TicksToDecimalSeconds`, titles as JSON strings in UTF-8, with the escapes JSON needs and no
/// others. Two-blank indent, LF line ends.
std::string WritePodcastList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
