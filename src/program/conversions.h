#pragma once

#include "formats/chapter_formats.h"

// The two directions. Each takes its input from `getoptlib::argv[getoptlib::optind]`, answers
// a missing input with a message and the usage text, reads its inputs whole, converts in
// memory, and makes its one new file complete or not at all. Without arguments each converts
// the DVD list at 25 frames a second.
namespace chapmark {

/// Writes the markers of a project as a new chapter list "<base>_chapters<extension>" in
/// `format` beside it, and then the notes of the format on the list, if any.
void ConvertProjectToChapters(
    const formats::ChapterFormat& format = formats::DefaultChapterFormat(),
    const formats::ChapterTiming& timing = {});

/// Writes a chapter list in `format` as the markers of a new project "<base>_<format>.wbp":
/// the project "<base>.wbp" beside it with its markers replaced, or only the markers when there
/// is none. Raises `EConvertError` before it reads anything when the format is only written.
void ConvertChaptersToProject(
    const formats::ChapterFormat& format = formats::DefaultChapterFormat(),
    formats::FrameRate rate = formats::kPalFrameRate);

}  // namespace chapmark
