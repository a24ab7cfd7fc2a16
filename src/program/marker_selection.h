#pragma once

#include "formats/chapter.h"
#include "formats/chapter_formats.h"
#include "program/conversions.h"

// What the user chose of an editor's markers: the rate their frames count in, the start of the
// timeline they count from, and the colour of those that are chapters. Chosen once, here, for
// every format alike.
namespace chapmark {

/// Raises `EConvertError` when a run in `format` (read or written) needs a rate that the user
/// has not named (`--fps`), and when `format` is the DVD list and the rate one it does not know.
void RequireFrameRate(const formats::ChapterFormat& format, const ConversionOptions& options);

/// `list`, read from `from`, less the markers not of the chosen colour, every time less the
/// chosen timeline start. Raises `EConvertError` when a colour is chosen and `from` has none,
/// and naming the chapter when one starts before the timeline.
void SelectMarkers(formats::ChapterList& list, const formats::ChapterFormat& from,
                   const ConversionOptions& options);

/// Whether every marker of `list`, read from `from`, which counts from an editor's timeline, lies
/// at or after 01:00:00:00 while no timeline start was chosen: the timeline's own start, most
/// likely, which the user may want taken off.
bool LiesAnHourIntoTimeline(const formats::ChapterList& list, const formats::ChapterFormat& from,
                            const ConversionOptions& options);

}  // namespace chapmark
