#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/chapter_formats.h"

// The one conversion: chapters from a file of one format into a new file of another, the
// project included. It takes its input from `getoptlib::argv[getoptlib::optind]`, answers a
// missing input with a message and the usage text, reads its inputs whole, converts in memory,
// and makes its one new file complete or not at all. Without options it turns a project's
// markers into the DVD list at 25 frames a second, and with -r that list back into a project,
// each named after the input.
namespace chapmark {

/// The name that stands for standard output as the output, and for standard input as the input
/// when the output is named: standard input has no name to derive an output's from.
inline constexpr std::string_view kStandardStream = "-";

/// What the command line chose.
struct ConversionOptions {
  /// The input's format; none: recognised from the input (`formats::RecognizeFormat`).
  const formats::ChapterFormat* from = &formats::ProjectFormat();
  const formats::ChapterFormat* to = &formats::DefaultChapterFormat();
  formats::FrameRate rate = formats::kPalFrameRate;  ///< of a format that counts frames
  bool rateNamed = false;                            ///< the user named the rate (--fps, -n)
  /// Taken off every chapter of the input: where an editor's timeline starts (--timeline-start).
  std::optional<formats::Ticks> timelineStart;
  std::optional<std::string> colour;     ///< only the markers of this colour (--colour)
  std::optional<formats::Ticks> length;  ///< the film's length, given by the user
  std::optional<std::string> output;     ///< the output's exact name, or `kStandardStream`
  std::optional<std::string> project;  ///< into a project: the one to merge into, which must exist
  /// The media file a list that names its media names; none: the one the input names, else
  /// the input's (or, from standard input, the output's) base name with ".wav".
  std::optional<std::string> media;
};

/// The name of the new file beside an input in `from` when it is made in `to`, less the
/// input's base name: "_chapters.txt" for the DVD list, "_<from>.wbp" for a project made from
/// a list, "_<to><extension>" for every other list.
std::string OutputSuffix(const formats::ChapterFormat& from, const formats::ChapterFormat& to);

/// Converts the chapters of the input, a file in `from` (or the format it is recognised as),
/// into a new file in `to`: a list
/// beside it, or a project made from "<base>.wbp" beside it (or the one chosen) with its
/// markers replaced, or of the markers alone when there is none. Writes the lines a user
/// should know (a missing project, titles the output cannot hold, the notes of its format)
/// before the output is made. Raises `EConvertError` before it reads anything when `from` is
/// only written.
void ConvertChapters(const ConversionOptions& options = {});

}  // namespace chapmark
