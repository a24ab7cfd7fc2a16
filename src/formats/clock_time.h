#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/frame_rate.h"

// Wall-clock times "HH:MM:SS.fff" of the formats that count time rather than frames. A
// millisecond is 30 units and a nanosecond 0.0003, so times round; these are the one place
// where they do.
namespace chapmark::formats {

/// The milliseconds of a position that is not negative, rounded half up ((p + 15) / 30): every
/// 25 fps frame, a whole 40 ms, is counted exactly. Two positions a unit apart may give the same.
std::int64_t RoundedMilliseconds(Position position);

/// "HH:MM:SS.mmm" of a position that is not negative, its `RoundedMilliseconds`. Hours have at
/// least two digits.
std::string MillisecondClock(Position position);

/// "HH:MM:SS.nnnnnnnnn" of a position that is not negative, the nanoseconds rounded to the
/// nearest ((100000 p + 1) / 3), which read back to the same position.
std::string NanosecondClock(Position position);

/// The fields of a wall-clock time as a reader found them: each a run of decimal digits, the
/// hours possibly empty (none given) and the fraction the digits after the decimal separator
/// (possibly none).
struct ClockFields {
  std::string_view hours;
  std::string_view minutes;
  std::string_view seconds;
  std::string_view fraction;
};

/// The fields of "[H:]M:S", a time of a list that writes a chapter a line: two or three fields
/// cut at ":", the hours empty when there are two. Nothing for fewer or more fields or an empty
/// first of three. The fields themselves are `ClockToPosition`'s to check; the fraction is left
/// empty.
std::optional<ClockFields> SplitClock(std::string_view time);

/// The position of `fields`, rounded to the nearest unit (half up); nothing when a field holds
/// anything but digits, minutes or seconds are missing or exceed 59, or the fraction has more
/// than nine digits. Raises `EIntOverflow` when the position leaves the signed 32-bit range.
std::optional<Position> ClockToPosition(const ClockFields& fields);

}  // namespace chapmark::formats
