/*
 * Converts between ticks and the written clocks of chapter lists. Writing rounds the time to whole
 * parts of a second first and lets Clock cut those into fields. Reading takes text fields, checks
 * their form and passes whole seconds to TicksOf, where the range is checked. The readers keep two
 * failures apart: malformed fields give an empty result, while a well-formed time too large for
 * ticks raises.
 */
#include "formats/clock_time.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "errors/error.h"

namespace chapmark::formats {
namespace {

constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
constexpr Ticks kTicksPerNanosecond = kTicksPerSecond / kNanosecondsPerSecond;
constexpr std::size_t kMostFractionDigits = 9;
// More seconds than this leave the tick range, whatever the fraction.
constexpr std::int64_t kMostSeconds = std::numeric_limits<Ticks>::max() / kTicksPerSecond;

// "HH:MM:SS." and the fraction: `fractions` counts `perSecond` parts of a second, written with
// `digits` digits.
std::string Clock(std::int64_t fractions, std::int64_t perSecond, std::size_t digits) {
  // 3723004 milliseconds give 3723 seconds and the fraction 004, so 01:02:03.004. Hours are not
  // wrapped at 24.
  const std::int64_t seconds = fractions / perSecond;
  return ZeroPadded(seconds / 3600, 2) + ':' + ZeroPadded(seconds / 60 % 60, 2) + ':' +
         ZeroPadded(seconds % 60, 2) + '.' + ZeroPadded(fractions % perSecond, digits);
}

bool AllDigits(std::string_view field) {
  // True for an empty field too, so callers that need a digit test for emptiness themselves.
  return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a run of digits, or `limit` once it reaches it: any number of digits fits.
std::int64_t DigitsValue(std::string_view digits, std::int64_t limit = kMostSeconds + 1) {
  std::int64_t value = 0;
  for (const char digit : digits) {
    // Capping at every step keeps the product from overflowing, and a value at the limit stays
    // there whatever digits follow.
    value = std::min(value * 10 + (digit - '0'), limit);
  }
  return value;
}

// The time of `seconds` whole seconds and the digits `fraction` of a second, at most nine.
// Raises `EIntOverflow` past the tick range.
Ticks TicksOf(std::int64_t seconds, std::string_view fraction) {
  // Nine digits stay below this limit, so a fraction is never capped. The loop then scales it by
  // its missing places: "5" is multiplied by ten eight times, giving 500000000.
  std::int64_t nanoseconds = DigitsValue(fraction, kNanosecondsPerSecond);
  for (std::size_t digit = fraction.size(); digit < kMostFractionDigits; ++digit) {
    nanoseconds *= 10;
  }
  Ticks time = 0;
  // The test on seconds comes first because it keeps their product with kTicksPerSecond in range;
  // the checked addition catches a fraction that tips the last second over.
  if (seconds > kMostSeconds ||
      __builtin_add_overflow(seconds * kTicksPerSecond, nanoseconds * kTicksPerNanosecond, &time)) {
    RaiseIntOverflow();
  }
  return time;
}

}  // namespace

std::string ZeroPadded(std::int64_t value, std::size_t digits) {
  std::string text = std::to_string(value);
  // Taking the smaller size keeps the unsigned subtraction from wrapping: "100" padded to 2 gets
  // no zeros.
  text.insert(0, digits - std::min(digits, text.size()), '0');
  return text;
}

std::int64_t RoundedMilliseconds(Ticks time) {
  return RoundedParts(time, kMillisecondsPerSecond);
}

std::string MillisecondClock(Ticks time) {
  // Rounding before the split lets a carry reach the higher fields: 59.9996 seconds become 60000
  // milliseconds and 00:01:00.000, not a seconds field with a four-digit fraction.
  return Clock(RoundedMilliseconds(time), kMillisecondsPerSecond, 3);
}

std::string NanosecondClock(Ticks time) {
  return Clock(RoundedParts(time, kNanosecondsPerSecond), kNanosecondsPerSecond, 9);
}

std::optional<ClockFields> SplitClock(std::string_view time) {
  const std::size_t first = time.find(':');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t second = time.find(':', first + 1);
  if (second == std::string_view::npos) {
    return ClockFields{.hours = "",
                       .minutes = time.substr(0, first),
                       .seconds = time.substr(first + 1),
                       .fraction = ""};
  }
  // An empty hours field means none were given, so ":02:03" has to be refused here; ClockToTicks
  // would accept it.
  if (first == 0 || time.find(':', second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return ClockFields{.hours = time.substr(0, first),
                     .minutes = time.substr(first + 1, second - first - 1),
                     .seconds = time.substr(second + 1),
                     .fraction = ""};
}

std::optional<Ticks> ClockToTicks(const ClockFields& fields) {
  const bool wellFormed = AllDigits(fields.hours) && AllDigits(fields.minutes) &&
                          AllDigits(fields.seconds) && AllDigits(fields.fraction) &&
                          !fields.minutes.empty() && !fields.seconds.empty() &&
                          fields.fraction.size() <= kMostFractionDigits;
  // The digit check must come first, as DigitsValue does arithmetic on whatever characters it
  // gets.
  if (!wellFormed || DigitsValue(fields.minutes) > 59 || DigitsValue(fields.seconds) > 59) {
    return std::nullopt;
  }
  // Hours are already capped, so the factor 3600 cannot overflow; a total past the range becomes
  // kMostSeconds + 1, which TicksOf refuses.
  return TicksOf(std::min(DigitsValue(fields.hours) * 3600 + DigitsValue(fields.minutes) * 60 +
                              DigitsValue(fields.seconds),
                          kMostSeconds + 1),
                 fields.fraction);
}

std::optional<Ticks> FrameClockToTicks(std::string_view minutes, std::string_view seconds,
                                       std::string_view frames, FrameRate rate) {
  const bool wellFormed = !minutes.empty() && !seconds.empty() && !frames.empty() &&
                          AllDigits(minutes) && AllDigits(seconds) && AllDigits(frames);
  // Minutes have no upper bound, as this clock has no hours: 74:30:00 is 4470 seconds. At 75
  // frames a second the last valid frame is 74.
  if (!wellFormed || DigitsValue(seconds) > 59 || DigitsValue(frames) >= rate.framesPerSecond) {
    return std::nullopt;
  }
  const Ticks whole =
      TicksOf(std::min(DigitsValue(minutes) * 60 + DigitsValue(seconds), kMostSeconds + 1), "");
  Ticks time = 0;
  // TicksOf has checked the whole seconds only, so adding the frames needs its own overflow check.
  if (__builtin_add_overflow(whole, DigitsValue(frames) * rate.ticksPerFrame, &time)) {
    RaiseIntOverflow();
  }
  return time;
}

std::optional<Ticks> SecondsToTicks(std::string_view seconds, std::string_view fraction) {
  if (seconds.empty() || !AllDigits(seconds) || !AllDigits(fraction) ||
      fraction.size() > kMostFractionDigits) {
    return std::nullopt;
  }
  return TicksOf(DigitsValue(seconds), fraction);
}

}  // namespace chapmark::formats
