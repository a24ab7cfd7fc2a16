/*
 * Checks and applies the user's choices of frame rate, marker colour and timeline start.
 * `RequireFrameRate` needs only the format and the options, so it can run before a list is read.
 * `SelectMarkers` changes the list in place, while `LiesAnHourIntoTimeline` only reads it.
 */
#include "program/marker_selection.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/frame_rate.h"
#include "formats/marker_colour.h"
#include "formats/time_code.h"

namespace chapmark {

void RequireFrameRate(const formats::ChapterFormat& format, const ConversionOptions& options) {
  if (format.timeline && !options.rateNamed) {
    RaiseInvalidInput(language::Message(
        "Das Format %s z\xE4hlt Bilder, nennt aber ihre Rate nicht; die Option --fps nennt sie "
        "(etwa --fps=25 oder --fps=23.976)",
        {language::Words(format.name)}));
  }
  // Compared by address: a copy of the default format would not be recognised.
  if (&format == &formats::DefaultChapterFormat() && !formats::IsDvdRate(options.rate)) {
    RaiseInvalidInput(language::Message(
        "Das Format %s kennt nur 25 und 29.97 Bilder je Sekunde (--fps=25, --fps=29.97 oder -n)",
        {language::Words(format.name)}));
  }
}

void SelectMarkers(formats::ChapterList& list, const formats::ChapterFormat& from,
                   const ConversionOptions& options) {
  if (options.colour) {
    if (!from.colours) {
      RaiseInvalidInput(language::Message(
          "Das Format %s hat keine Markerfarben; die Option --colour w\xE4hlt nur unter Markern "
          "mit Farben",
          {language::Words(from.name)}));
    }
    // Filtering comes first, so a marker of another colour that lies before the timeline start
    // raises nothing, and the chapter number in the error below counts only the markers left.
    std::erase_if(list.chapters, [&options](const formats::Chapter& chapter) {
      return !formats::HasColour(chapter, *options.colour);
    });
  }
  if (!options.timelineStart) {
    return;
  }
  const formats::Ticks start = *options.timelineStart;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    formats::Chapter& chapter = list.chapters[index];
    if (chapter.start < start) {
      RaiseInvalidInput(
          language::Message("%s liegt vor dem Anfang der Zeitleiste (Option --timeline-start)",
                            {language::Words(formats::ChapterName(index + 1))}));
    }
    // A chapter exactly at the start becomes 0. The end moves by the same amount, so the length
    // stays. If a later chapter raises, the earlier ones are already shifted.
    chapter.start -= start;
    if (chapter.end) {
      *chapter.end -= start;
    }
  }
}

bool LiesAnHourIntoTimeline(const formats::ChapterList& list, const formats::ChapterFormat& from,
                            const ConversionOptions& options) {
  // The empty list is ruled out here because `all_of` would be true for it.
  if (!from.timeline || options.timelineStart || list.chapters.empty()) {
    return false;
  }
  // 01:00:00;00 as a drop-frame label, where the rate has them, lies a few frames before the
  // non-drop one: a list in either counts.
  const formats::TimeCode dropFrameHour{.hours = 1, .dropFrame = true};
  // At 29.97 the drop-frame label is frame 107892 and the non-drop one 108000, so the earlier
  // serves as the bound for both.
  const formats::Ticks hour = formats::TicksOfTimeCode(
      formats::WhyNoFrame(dropFrameHour, options.rate) ? formats::TimeCode{.hours = 1}
                                                       : dropFrameHour,
      options.rate);
  return std::ranges::all_of(
      list.chapters, [hour](const formats::Chapter& chapter) { return chapter.start >= hour; });
}

}  // namespace chapmark
