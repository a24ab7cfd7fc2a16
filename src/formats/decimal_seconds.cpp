#include "formats/decimal_seconds.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "errors/error.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"

namespace chapmark::formats {
namespace {

constexpr Ticks kTicksPerNanosecond = kTicksPerSecond / 1'000'000'000;
constexpr std::size_t kNanosecondDigits = 9;
// A number with more digits before its point is past the tick range (some 21,000,000 seconds);
// a number with this many zeros after its point or more is less than half a tick, and reads as 0.
constexpr std::int64_t kMostSecondDigits = 19;
constexpr std::int64_t kZerosOfNoTick = 12;
// An exponent beyond this makes every number of digits that fits in memory either past the tick
// range or less than half a tick: larger ones are taken as this.
constexpr std::int64_t kFarthestExponent = std::int64_t{1} << 40;
// The most digits of a fraction that a time is written with: a time rounded to 10^-12 s lies
// less than half a tick (1/882,000,000,000 s) from where it was.
constexpr std::size_t kMostWrittenDigits = 12;

// The ticks of 0.<digits> nanoseconds, rounded to the nearest, half a tick up. 441 times the
// fraction, multiplied from its last digit on, leaves the whole ticks in the carry out of the
// first digit, and in the digit left there whether the rest is half a tick or more.
Ticks RoundedTicksOfNanosecondFraction(std::string_view digits) {
  Ticks carry = 0;
  Ticks firstDigit = 0;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    const Ticks product = (*digit - '0') * kTicksPerNanosecond + carry;
    firstDigit = product % 10;
    carry = product / 10;
  }
  return carry + (firstDigit >= 5 ? 1 : 0);
}

// The value of the exponent `digits`, `negative` or not, within `kFarthestExponent` either way.
std::int64_t ExponentValue(std::string_view digits, bool negative) {
  std::int64_t value = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec ==
      std::errc::result_out_of_range) {
    value = kFarthestExponent;
  }
  value = std::min(value, kFarthestExponent);
  return negative ? -value : value;
}

// The time of the significant digits `digits` (no leading zero) with the decimal point after
// the first `point` of them (before them for a negative `point`), not negative.
Ticks TicksOfDigits(const std::string& digits, std::int64_t point) {
  if (point > kMostSecondDigits) {
    RaiseIntOverflow();
  }
  if (point <= -kZerosOfNoTick) {
    return 0;
  }
  const std::size_t whole = static_cast<std::size_t>(std::max<std::int64_t>(point, 0));
  std::string seconds = digits.substr(0, whole);
  seconds.append(whole - seconds.size(), '0');
  const std::string fraction =
      std::string(static_cast<std::size_t>(std::max<std::int64_t>(-point, 0)), '0') +
      digits.substr(std::min(whole, digits.size()));
  const std::string_view nanoseconds = std::string_view(fraction).substr(0, kNanosecondDigits);
  const std::string_view beyond =
      std::string_view(fraction).substr(std::min(kNanosecondDigits, fraction.size()));
  // Digits alone, and nine of a fraction at most: the seconds always have a time.
  const std::optional<Ticks> upToNanoseconds =
      SecondsToTicks(seconds.empty() ? "0" : seconds, nanoseconds);
  Ticks time = 0;
  if (__builtin_add_overflow(*upToNanoseconds,  // NOLINT(bugprone-unchecked-optional-access)
                             RoundedTicksOfNanosecondFraction(beyond), &time)) {
    RaiseIntOverflow();
  }
  return time;
}

// `seconds` and the digits `fraction` of a second, without its trailing zeros and without a
// point when none is left.
std::string WithFraction(const std::string& seconds, std::string fraction) {
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return fraction.empty() ? seconds : seconds + '.' + fraction;
}

}  // namespace

std::optional<Ticks> DecimalSecondsToTicks(std::string_view number) {
  LineScanner scanner(number, "");
  const bool negative = scanner.Take("-");
  const std::string_view integer = scanner.TakeDigits();
  const bool point = scanner.Take(".");
  const std::string_view fraction = point ? scanner.TakeDigits() : std::string_view();
  const bool exponentMark = scanner.TakeOneOf("eE");
  const bool exponentNegative = exponentMark && scanner.Take("-");
  if (exponentMark && !exponentNegative) {
    scanner.Take("+");
  }
  const std::string_view exponent = exponentMark ? scanner.TakeDigits() : std::string_view();
  if (integer.empty() || (integer.size() > 1 && integer.front() == '0') ||
      (point && fraction.empty()) || (exponentMark && exponent.empty()) ||
      !scanner.Rest().empty()) {
    return std::nullopt;
  }
  std::string digits = std::string(integer).append(fraction);
  const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, leadingZeros);
  if (digits.empty()) {
    return 0;
  }
  const Ticks time = TicksOfDigits(digits, static_cast<std::int64_t>(integer.size()) -
                                               static_cast<std::int64_t>(leadingZeros) +
                                               ExponentValue(exponent, exponentNegative));
  return negative ? -time : time;
}

std::string TicksToDecimalSeconds(Ticks time) {
  const std::string seconds = std::to_string(time / kTicksPerSecond);
  const Ticks part = time % kTicksPerSecond;
  if (part % kTicksPerNanosecond == 0) {
    return WithFraction(seconds, ZeroPadded(part / kTicksPerNanosecond, kNanosecondDigits));
  }
  Ticks partsPerNanosecond = 10;
  for (std::size_t digits = kNanosecondDigits + 1;; ++digits, partsPerNanosecond *= 10) {
    const Ticks parts =
        (2 * part * partsPerNanosecond + kTicksPerNanosecond) / (2 * kTicksPerNanosecond);
    std::string text = WithFraction(seconds, ZeroPadded(parts, digits));
    if (digits == kMostWrittenDigits || DecimalSecondsToTicks(text) == time) {
      return text;
    }
  }
}

}  // namespace chapmark::formats
