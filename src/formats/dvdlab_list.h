#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter.h"
#include "formats/frame_rate.h"
#include "formats/list_read.h"

// The DVD-authoring chapter list: one time code "HH:MM:SS:FF" a line, each line ended by
// CR LF, at the frame rate the caller gives. It counts in the project's positions, both ways
// within their 32 bits, and holds no titles and no ends.
namespace chapmark::formats {

/// The time code of `position`, without line break: its whole frames at `rate` as hours,
/// minutes, seconds and frames, each in decimal with at least two digits. Divisions truncate
/// toward zero and remainders keep the sign of the position, so a negative position gives
/// negative fields.
std::string PositionToTimeCode(Position position, FrameRate rate);

/// The position of a chapter line cut into at least four fields (hours, minutes, seconds,
/// frames; the rest ignored). Each field is converted just before it enters the sum, so an
/// earlier overflow beats a later malformed field. Raises `EIntOverflow` when a step leaves
/// the signed 32-bit range and `ERangeError` for a negative position.
Position TimeCodeToPosition(std::span<const std::string_view> fields, FrameRate rate);

/// The chapters at the time codes of `text`, a whole chapter list, in order, up to its first
/// line of fewer than four fields; the end of the text ends the list as such a line does. At
/// the NTSC rate a line of three fields whose third holds ";" is a drop-frame label
/// "HH:MM:SS;FF" (drop_frame_label.h), and raises what `DropFrameLabelToPosition` raises.
/// A line ends at LF, every CR is dropped, byte 26 ends its line and the list, and a UTF-8
/// byte-order mark at the start belongs to no line. Where the list ended at a line before lines
/// that are not blank (up to a byte 26), or at a line that is not blank before any time code, it
/// passed that line over (`ListEndedEarly`). Raises what `TimeCodeToPosition` raises for a
/// line, and `EIntOverflow` when the count of time codes leaves the signed 32-bit range.
ListRead ReadDvdlabList(std::string_view text, FrameRate rate);

/// Whether the first line of `text` begins with a time code "HH:MM:SS:FF" (or a drop-frame
/// label "HH:MM:SS;FF"), fields of digits.
bool LooksLikeDvdlabList(std::string_view text);

/// The chapter list of `list`: the time code of each start at `rate`, its whole frames
/// truncated toward zero, in order, followed by CR LF; ends and titles are not written.
/// Raises `EIntOverflow` for a frame whose position leaves the signed 32-bit range.
std::string WriteDvdlabList(const ChapterList& list, FrameRate rate);

}  // namespace chapmark::formats
