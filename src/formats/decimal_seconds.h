#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter.h"

// Times as decimal numbers of seconds, as JSON writes them: read from their text, digit by
// digit, never through a binary float, and written as the shortest text that reads back as the
// same time.
namespace chapmark::formats {

/// The time of `number`, seconds in the text of a JSON number ("-"? digits, "." and digits?,
/// "e" or "E", a sign and digits?), exact to the nanosecond and rounded to the nearest tick
/// beyond it, half a tick away from zero: a tick is some 2.3 picoseconds, and the digits past
/// it are what a float that a writer computed with leaves behind (12.300000000000001).
/// Nothing for text of another shape. Raises `EIntOverflow` past the tick range.
std::optional<Ticks> DecimalSecondsToTicks(std::string_view number);

/// `time`, not negative, in seconds as the shortest decimal text that `DecimalSecondsToTicks`
/// reads back as `time`: its exact value, without trailing zeros, where nine digits of
/// fraction or fewer hold it (every millisecond, microsecond and nanosecond, frames at 24, 25,
/// 30, 50 and 60 a second); otherwise it has no finite decimal (a frame at 24000/1001 or 75 a
/// second), and ten to twelve digits are the fewest that name its tick.
std::string TicksToDecimalSeconds(Ticks time);

}  // namespace chapmark::formats
