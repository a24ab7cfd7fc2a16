#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter_formats.h"

// The two directions. Each takes its input from `getoptlib::argv[getoptlib::optind]`, answers
// a missing input with a message and the usage text, reads its inputs whole, converts in
// memory, and makes its one new file complete or not at all. Without options each converts
// the DVD list at 25 frames a second into a file named after the input.
namespace chapmark {

/// The name that stands for standard output as the output, and for standard input as the input
/// when the output is named: standard input has no name to derive an output's from.
inline constexpr std::string_view kStandardStream = "-";

/// What the command line chose beyond the direction.
struct ConversionOptions {
  const formats::ChapterFormat* format = &formats::DefaultChapterFormat();
  formats::ChapterTiming timing;       ///< the rate both ways; the film's length forward
  std::optional<std::string> output;   ///< the output's exact name, or `kStandardStream`
  std::optional<std::string> project;  ///< reverse: the project to merge into, which must exist
};

/// Writes the markers of a project as a new chapter list "<base>_chapters<extension>" in the
/// chosen format beside it, and then the notes of the format on the list, if any.
void ConvertProjectToChapters(const ConversionOptions& options = {});

/// Writes a chapter list in the chosen format as the markers of a new project
/// "<base>_<format>.wbp": the project "<base>.wbp" beside it (or the one chosen) with its
/// markers replaced, or only the markers when there is none beside it. Raises `EConvertError`
/// before it reads anything when the format is only written.
void ConvertChaptersToProject(const ConversionOptions& options = {});

}  // namespace chapmark
