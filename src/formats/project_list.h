#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"
#include "formats/list_read.h"

// The video editor's project as a chapter list: its markers are starts, without ends or
// titles, in the project's 32-bit units.
namespace chapmark::formats {

/// The chapters of the markers of `text`, a whole project, in order (`ReadMarkerPositions`);
/// `rate` is not used. A text without a Ruler section (a file of another program, say) has none,
/// and it passed the whole text over (`NoMarkerSection`).
ListRead ReadProjectList(std::string_view text, FrameRate rate);

/// Whether a line of `text` is the header of the Ruler section, in any case and with blanks
/// around its name, as the profile functions read it.
bool LooksLikeProject(std::string_view text);

/// `base`, a whole project, with its marker keys those of the starts of `list`
/// (`WriteMarkerKeys`); every other byte stays as it was. Raises `EIntOverflow` for a start
/// that is no position, rounded to the nearest unit.
std::string MergeProjectList(std::string base, const ChapterList& list);

/// A project of nothing but the markers of `list`; `rate` is not used.
std::string WriteProjectList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
