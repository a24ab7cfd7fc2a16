/*
 * Finds a frame rate by the text a user gives. The table pairs each accepted spelling with a
 * frame's length in ticks and the frames its time codes count; a text that equals no spelling byte
 * for byte raises an error listing them.
 */
#include "formats/frame_rate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "errors/message.h"

namespace chapmark::formats {
namespace {

struct NamedRate {
  std::string_view decimal;
  std::string_view fraction;  ///< empty where the decimal is exact
  FrameRate rate;
};

// A rate of 1000/1001 the time codes' `framesPerSecond`: its frame is exactly 1001/1000 longer.
constexpr FrameRate Slowed(std::int32_t framesPerSecond) {
  // The division comes first and must leave no remainder, or the frame would come out short. For
  // 30 the divisor is 30000, so a frame lasts 1001/30000 of a second.
  return {kTicksPerSecond / (framesPerSecond * 1000LL) * 1001, framesPerSecond};
}

constexpr FrameRate Whole(std::int32_t framesPerSecond) {
  return {kTicksPerSecond / framesPerSecond, framesPerSecond};
}

constexpr std::array kNamedRates{
    NamedRate{"24", "", Whole(24)},
    NamedRate{"25", "", Whole(25)},
    NamedRate{"30", "", Whole(30)},
    NamedRate{"50", "", Whole(50)},
    NamedRate{"60", "", Whole(60)},
    NamedRate{"23.976", "24000/1001", Slowed(24)},
    NamedRate{"29.97", "30000/1001", Slowed(30)},
    NamedRate{"59.94", "60000/1001", Slowed(60)},
};

// `IsDvdRate` compares whole rates, so the table's "25" and "29.97" must equal the header's
// constants exactly.
static_assert(Whole(25) == kPalFrameRate && Slowed(30) == kNtscFrameRate);

}  // namespace

FrameRate ReadFrameRate(std::string_view text) {
  std::string known;
  for (const NamedRate& named : kNamedRates) {
    // An empty fraction is skipped, or an empty `text` would match the first row and pass as 24.
    if (text == named.decimal || (!named.fraction.empty() && text == named.fraction)) {
      return named.rate;
    }
    known.append(known.empty() ? "" : ", ").append(named.decimal);
    if (!named.fraction.empty()) {
      known.append(" (").append(named.fraction).append(")");
    }
  }
  RaiseInvalidInput(language::Message("'%s' ist keine bekannte Bildrate; bekannt sind: %s",
                                      {language::User(text), language::Words(known)}));
}

}  // namespace chapmark::formats
