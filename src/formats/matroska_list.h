#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The chapters of Matroska files as mkvmerge takes them with --chapters: an XML tree of one
// edition holding an atom a chapter, its start in nanoseconds and its title.
namespace chapmark::formats {

/// `text` as the character data of an element: `&`, `<` and `>` as character references; CR as
/// "&#13;", since a reader turns a raw CR into LF; and each other control byte but tab and LF as
/// U+FFFD, since no XML 1.0 document can hold it. Every other byte, UTF-8 included, as it is.
std::string XmlText(std::string_view text);

/// The chapter XML of `list`, no start negative, in its order: the declaration that mkvmerge
/// needs to know the file, then "Chapters", an "EditionEntry" and for each chapter a
/// "ChapterAtom" with its start (`NanosecondClock`, which reads a project's position back
/// exactly) and its `WrittenTitle` in the undetermined language "und"; no ends, which players
/// take from the next start. Without chapters the tree is an empty "Chapters", as an edition
/// needs an atom. Two-blank indent, LF line ends; the film's length is not used.
std::string WriteMatroskaList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
