#pragma once

#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// Premiere Pro's marker list (Markers panel, File > Export > Markers, as CSV): UTF-16
// little-endian after the mark FF FE, tab-separated whatever its ".csv" says, a header row in the
// language of the user's Premiere, then a marker a row,
//
//   Marker Name<TAB>Description<TAB>In<TAB>Out<TAB>Duration<TAB>Marker Type<TAB>
//   Intro<TAB><TAB>01;00;00;00<TAB>01;00;00;00<TAB>00;00;00;00<TAB>Comment<TAB>
//
// its times in the sequence's time codes ("HH;MM;SS;FF" when it counts drop-frame), at a rate
// the file does not state, from the sequence's start (01:00:00:00 unless changed).
namespace chapmark::formats {

/// The markers of `text`, a whole marker list, in file order, their frames at `rate` as the
/// sequence counts them (its start not taken off): the name is the title, the description the
/// note, and an Out after the In ends the chapter. The text is UTF-16 little-endian, with or
/// without its mark, or else UTF-8; a line ends at CR LF, LF or CR. The first line that is not
/// blank is the header, known by its shape alone (at least five fields, its third no time code),
/// as its words are the user's language; blank lines are passed over. Raises `EConvertError`
/// naming the line for a row of fewer than five fields or whose In, Out or Duration is no time
/// code at `rate`, for a title that is not UTF-8, and for UTF-16 that is broken.
ChapterList ReadPremiereList(std::string_view text, FrameRate rate);

/// Whether `text` is UTF-16 little-endian whose first line has at least six tab-separated fields,
/// the third no time code, and whose next line has time codes as its third and fourth.
bool LooksLikePremiereList(std::string_view text);

}  // namespace chapmark::formats
