#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/chapter.h"

// The titles of chapters as the formats write and read them. A chapter without a title is
// written with mkvmerge's own name for it: a format of video tools wants one for each chapter,
// as ffmpeg's MP4 output shifts the titles of the chapters after an untitled one.
namespace chapmark::formats {

/// "01", "02", ..., "99", "100", ...: the number `number` (from 1) as chapter lists count
/// their chapters, at least two digits.
std::string ChapterNumber(std::size_t number);

/// "Chapter 01", "Chapter 02", ...: the title of the chapter numbered `number` (from 1), at
/// least two digits, as mkvmerge names a chapter without a title.
std::string ChapterTitle(std::size_t number);

/// "Kapitel 1", "Kapitel 2", ...: the chapter numbered `number` (from 1) as the program's
/// messages name it.
std::string ChapterName(std::size_t number);

/// The title written for the chapter at `index` of `list`: its own, or `ChapterTitle` when it
/// has none.
std::string WrittenTitle(const ChapterList& list, std::size_t index);

/// `title` with each CR and LF made a blank: in the formats that write a chapter a line, time
/// first, a line break in a title would start a line that is no chapter.
std::string OneLineTitle(std::string_view title);

/// Whether `text` is UTF-8: every character in its shortest form, no surrogate, none past
/// U+10FFFF.
bool IsUtf8(std::string_view text);

/// Whether `byte` continues a UTF-8 character rather than starting one.
bool IsUtf8Continuation(char byte);

/// `title`, a title read from the line `line` of a list. Raises `EConvertError` naming the
/// line when it is not UTF-8: titles are written into formats that hold UTF-8 alone.
std::string ReadTitle(std::string title, std::string_view line);

}  // namespace chapmark::formats
