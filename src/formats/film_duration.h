#pragma once

#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

namespace chapmark::formats {

/// The film's length as a user gives it: wall-clock time "HH:MM:SS", "MM:SS" or plain seconds
/// ("2700", as ffprobe prints a length), each with an optional fraction of one to nine digits
/// after "." or ",", or a time code "HH:MM:SS:FF" at `rate`; any hours and any plain seconds,
/// minutes and seconds of a clock at most 59, frames fewer than a second holds. Raises
/// `EConvertError` quoting the text when it is neither, and `EIntOverflow` when it leaves the tick
/// range, or a time code the project's 32-bit positions.
Ticks ReadFilmDuration(std::string_view text, FrameRate rate);

}  // namespace chapmark::formats
