#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// NTSC drop-frame labels "HH:MM:SS;FF". They count 30 labels a second like non-drop time codes
// but skip the labels ;00 and ;01 of every minute that is not a multiple of ten, 18 labels in
// ten minutes, so that a label stays within a few frames of the clock instead of falling 3.6 s
// an hour behind. Each label names one frame of 1001 units.
namespace chapmark::formats {

/// The hours, minutes, seconds and frames of a drop-frame label, from the fields of its line cut
/// at ":": exactly three fields, the third holding ";", with the seconds before its first ";"
/// and the frames after it. Nothing for any other line.
std::optional<std::array<std::string_view, 4>> DropFrameFields(
    std::span<const std::string_view> fields);

/// The position of the NTSC frame that the drop-frame label `fields` (hours, minutes, seconds,
/// frames, each an integer as `FieldToInteger` reads it) of the chapter line `line` names.
/// Raises `EConvertError` naming the first field that is no integer, then `EConvertError`
/// naming the line and saying why for a label that names no frame (a negative field, minutes or
/// seconds past 59, frames past 29; or frames 00 and 01 of a minute that is not a multiple of
/// ten), then `EIntOverflow` for a frame whose position leaves the signed 32-bit range.
Position DropFrameLabelToPosition(const std::array<std::string_view, 4>& fields,
                                  std::string_view line);

}  // namespace chapmark::formats
