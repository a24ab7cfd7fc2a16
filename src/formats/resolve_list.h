#pragma once

#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// DaVinci Resolve's "Timeline Markers to EDL": a CMX 3600 edit list with one event a marker,
//
//   TITLE: Timeline 1
//   FCM: NON-DROP FRAME
//
//   001  001      V     C        01:00:02:03 01:00:02:04 01:00:02:03 01:00:02:04
//   A note |C:ResolveColorBlue |M:Marker 1 |D:1
//
// the marker at the event's record in, counted in frames of the timeline, whose rate the file
// does not state, from the timeline's start (01:00:00:00 unless changed); the line after the
// event holds the marker's note before its first "|", its colour, its name and its length in
// frames.
namespace chapmark::formats {

/// The markers of `text`, a whole EDL, in file order, their frames at `rate`, as Resolve's
/// timeline counts them (the timeline's start not taken off): the name is the title, the note
/// and the colour ("Blue" for "ResolveColorBlue") are kept, and a length of more than one frame
/// ends the chapter. A line ends at CR LF, LF or CR; blank lines, the header lines "TITLE:" and
/// "FCM:" and comment lines "* ..." are passed over. Raises `EConvertError` naming the line for
/// any other line, an event without its marker line or a marker line without its event, and a
/// time code that names no frame at `rate`.
ChapterList ReadResolveList(std::string_view text, FrameRate rate);

/// Whether `text` starts with a line "TITLE:" or "FCM:" and holds an event followed by a marker
/// line "... |M:...".
bool LooksLikeResolveList(std::string_view text);

/// The EDL that Resolve imports as markers ("Import Timeline Markers from EDL") of `list`, no
/// start negative: an event a chapter at the frame of its start at `rate` (cut to the frame, as
/// the DVD list cuts), counted from 00:00:00:00 in non-drop time codes, its length the frames to
/// its own end and else one, its colour its own where Resolve has it and else blue, and its
/// title (`WrittenTitle`) and note on one line with each "|" made a blank, as Resolve's markers
/// cannot hold one.
std::string WriteResolveList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
