#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"

// The lines of the chapter lists of video tools. Read, any of the three line ends may close a
// line, for the lists are written on every platform; written, a line ends with LF.
namespace chapmark::formats {

/// The lines of `text` without their line ends, in order. A line ends at CR LF, LF or a lone
/// CR; a UTF-8 byte-order mark at the start belongs to no line; the text after the last line
/// end is a line when it is not empty.
std::vector<std::string_view> ListLines(std::string_view text);

/// The number (from 1) of the line of `text` in which `line`, a view into `text`, starts, the
/// lines cut as `ListLines` cuts them.
std::size_t LineNumber(std::string_view text, std::string_view line);

/// The list of the formats that write a chapter a line: "<time> <title>" and LF for each
/// chapter of `list`, the time of its start as `time` gives it and its `WrittenTitle` in the
/// form `title` gives it.
std::string ChapterLines(const ChapterList& list, std::string (*time)(Ticks),
                         std::string (*title)(std::string_view));

}  // namespace chapmark::formats
