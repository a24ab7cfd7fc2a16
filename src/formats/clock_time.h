#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// Wall-clock times "HH:MM:SS.fff" of the formats that count time rather than frames. A tick
// is finer than a nanosecond, so times written round; these are the one place where they do.
namespace chapmark::formats {

/// `value`, not negative, in decimal with leading zeros to at least `digits` digits: the fields
/// of clocks and the numbers of chapters.
std::string ZeroPadded(std::int64_t value, std::size_t digits);

/// The milliseconds of a time that is not negative, rounded half up: every 25 fps frame, a
/// whole 40 ms, is counted exactly, and a project's position p gives (p + 15) / 30. Two times
/// less than a millisecond apart may give the same.
std::int64_t RoundedMilliseconds(Ticks time);

/// "HH:MM:SS.mmm" of a time that is not negative, its `RoundedMilliseconds`. Hours have at
/// least two digits.
std::string MillisecondClock(Ticks time);

/// "HH:MM:SS.nnnnnnnnn" of a time that is not negative, the nanoseconds rounded to the nearest,
/// so that a project's position reads back to the same position.
std::string NanosecondClock(Ticks time);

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
/// first of three. The fields themselves are `ClockToTicks`'s to check; the fraction is left
/// empty.
std::optional<ClockFields> SplitClock(std::string_view time);

/// The time of `fields`, exact; nothing when a field holds anything but digits, minutes or
/// seconds are missing or exceed 59, or the fraction has more than nine digits. Raises
/// `EIntOverflow` when the time leaves the tick range.
std::optional<Ticks> ClockToTicks(const ClockFields& fields);

/// The time of "M:S:F", a clock that counts frames after its seconds as a CD does: `minutes`
/// a run of decimal digits of any length, `seconds` up to 59 and `frames` fewer than `rate`'s
/// frames a second; nothing for any other fields. Raises `EIntOverflow` when the time leaves the
/// tick range.
std::optional<Ticks> FrameClockToTicks(std::string_view minutes, std::string_view seconds,
                                       std::string_view frames, FrameRate rate);

/// The time of `seconds`, a run of decimal digits of any length, and `fraction`, the digits of a
/// fraction of a second (none to nine); nothing for any other bytes. Raises `EIntOverflow` when
/// the time leaves the tick range.
std::optional<Ticks> SecondsToTicks(std::string_view seconds, std::string_view fraction);

}  // namespace chapmark::formats
