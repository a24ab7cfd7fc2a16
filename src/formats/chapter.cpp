/*
 * Converts ticks to and from other clocks in integer arithmetic, and answers where a chapter ends
 * and whether a list carries titles. Integer division truncates towards zero, so each conversion
 * adds its own rounding step. A result out of range raises in `PositionOfTicks` but comes back as
 * nothing from `TicksOfSeconds`.
 */
#include "formats/chapter.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "errors/error.h"

namespace chapmark::formats {

Position PositionOfTicks(Ticks ticks) {
  // The half takes the sign of `ticks` because the division truncates: -7,350,000 becomes
  // -14,700,000 / 14,700,000 = -1.
  const Ticks half = ticks < 0 ? -kTicksPerUnit / 2 : kTicksPerUnit / 2;
  const Ticks units = (ticks + half) / kTicksPerUnit;
  if (units < std::numeric_limits<Position>::min() ||
      units > std::numeric_limits<Position>::max()) {
    RaiseIntOverflow();
  }
  return static_cast<Position>(units);
}

std::int64_t RoundedParts(Ticks ticks, std::int64_t parts) {
  const Ticks perPart = kTicksPerSecond / parts;
  const Ticks whole = ticks / perPart;
  const Ticks rest = ticks % perPart;
  // The remainder has the sign of `ticks`, so the negative branch needs the strict comparison: in
  // milliseconds, 220,500,000 ticks give 1 and -220,500,000 give 0.
  if (rest >= 0) {
    return whole + (2 * rest >= perPart ? 1 : 0);
  }
  return whole - (-2 * rest > perPart ? 1 : 0);
}

std::optional<Ticks> TicksOfSeconds(std::int64_t count, std::int64_t numerator,
                                    std::int64_t denominator) {
  std::int64_t scaled = 0;
  if (__builtin_mul_overflow(count, numerator, &scaled)) {
    return std::nullopt;
  }
  // scaled * kTicksPerSecond / denominator without a product past 64 bits: the quotient and
  // the remainder of `scaled` by the reduced denominator each take their share.
  const std::int64_t common = std::gcd(kTicksPerSecond, denominator);
  const std::int64_t ticksPerPart = kTicksPerSecond / common;
  // The greatest common divisor of a positive denominator divides it: `reduced` is positive,
  // which the analyser cannot see through std::gcd.
  const std::int64_t reduced = denominator / common;
  // NOLINTBEGIN(clang-analyzer-core.DivideZero)
  const std::int64_t quotient = scaled / reduced;
  const std::int64_t remainder = scaled % reduced;
  // Both factors are below `reduced`, so the denominator's 32-bit bound limits the product. For
  // 1/11 s, `fine` is 1 * 10, and 2 * 10 >= 11 lifts 40,090,909,090 to 40,090,909,091.
  const std::int64_t fine = remainder * (ticksPerPart % reduced);
  // NOLINTEND(clang-analyzer-core.DivideZero)
  Ticks ticks = 0;
  if (__builtin_mul_overflow(quotient, ticksPerPart, &ticks) ||
      __builtin_add_overflow(ticks, remainder * (ticksPerPart / reduced) + fine / reduced,
                             &ticks) ||
      __builtin_add_overflow(ticks, 2 * (fine % reduced) >= reduced ? 1 : 0, &ticks)) {
    return std::nullopt;
  }
  return ticks;
}

Ticks ChapterEnd(const ChapterList& list, std::size_t index) {
  const Chapter& chapter = list.chapters[index];
  // An end of its own wins even where the next start differs. `index` must be in range; nothing
  // here checks it.
  if (chapter.end) {
    return *chapter.end;
  }
  if (index + 1 < list.chapters.size()) {
    return list.chapters[index + 1].start;
  }
  return list.length.value_or(chapter.start);
}

bool HasTitles(const ChapterList& list) {
  return std::any_of(list.chapters.begin(), list.chapters.end(),
                     [](const Chapter& chapter) { return !chapter.title.empty(); });
}

}  // namespace chapmark::formats
