#pragma once

#include <cstddef>
#include <string_view>

#include "errors/console_text.h"
#include "formats/chapter_formats.h"
#include "formats/list_read.h"

// The lines a conversion says beside its output, each worded once, here: what a user should know
// of the files, where nothing is wrong enough to stop the run.
namespace chapmark {

/// "Ausgabedatei existiert nicht": no project stands beside the chapter list, so the new one
/// holds the markers alone.
console::Text NoProjectNote();

/// The input had titles that the format `to` cannot hold.
console::Text TitlesDroppedNote(const formats::ChapterFormat& to);

/// Every marker of the input named `inputName` lies at or after 01:00:00:00, where an editor's
/// timeline starts unless changed, and nothing was taken off: the option that does is named.
console::Text TimelineHourNote(std::string_view inputName);

/// What the reader of the input named `inputName` passed over, `passedOver`, having read
/// `chaptersRead` chapters: where its list ended and after how many time codes, or that it has
/// no marker section.
console::Text PassedOverNote(std::string_view inputName, const formats::PassedOver& passedOver,
                             std::size_t chaptersRead);

}  // namespace chapmark
