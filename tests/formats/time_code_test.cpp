// Editors' time codes at every rate a user names: the frames they count, drop-frame labels at
// 29.97 and 59.94, and the rates and time codes refused.

#include "formats/time_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "formats/chapter.h"
#include "formats/frame_rate.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

// Texts match one by one against a fixed list, so a decimal and its fraction, such as 29.97 and
// 30000/1001, give the same rate.
TEST(ReadFrameRateTest, KnowsEachRateExactly) {
  struct Case {
    const char* text;
    std::int64_t numerator;  // frames a second, times the denominator
    std::int64_t denominator;
    // The whole number of frame labels in a second, 24 for 24000/1001, not the true speed.
    std::int32_t framesPerSecond;
  };
  for (const Case& c :
       {Case{"24", 24, 1, 24}, Case{"25", 25, 1, 25}, Case{"30", 30, 1, 30}, Case{"50", 50, 1, 50},
        Case{"60", 60, 1, 60}, Case{"23.976", 24000, 1001, 24}, Case{"24000/1001", 24000, 1001, 24},
        Case{"29.97", 30000, 1001, 30}, Case{"30000/1001", 30000, 1001, 30},
        Case{"59.94", 60000, 1001, 60}, Case{"60000/1001", 60000, 1001, 60}}) {
    const FrameRate rate = ReadFrameRate(c.text);
    // Cross-multiplied so that no division can hide a remainder: the check holds only if a frame
    // is a whole number of ticks at exactly this rate.
    EXPECT_EQ(kTicksPerSecond * c.denominator, rate.ticksPerFrame * c.numerator) << c.text;
    EXPECT_EQ(c.framesPerSecond, rate.framesPerSecond) << c.text;
  }
  EXPECT_EQ(kNtscFrameRate, ReadFrameRate("29.97"));
  EXPECT_EQ(kPalFrameRate, ReadFrameRate("25"));
  // A trailing zero or blank is enough for a refusal, a zero denominator gets the same message,
  // and 48 is a sound number outside the list.
  for (const char* text : {"", "29.970", "23.98", "25 ", "1/0", "48"}) {
    EXPECT_EQ(testutil::InvalidInput(std::string("'") + text +
                                     "' ist keine bekannte Bildrate; bekannt sind: 24, 25, 30, "
                                     "50, 60, 23.976 (24000/1001), 29.97 (30000/1001), 59.94 "
                                     "(60000/1001)"),
              testutil::ErrorRaisedBy([text] { ReadFrameRate(text); }));
  }
}

TEST(TimeCodeTest, CountsFramesAndDropFrameLabels) {
  struct Case {
    const char* rate;
    const char* code;
    std::int64_t frame;
  };
  // At 29.97 with a semicolon, two labels are skipped each minute except every tenth: 00:01:00;02
  // is 1800 + 2 - 2 = 1800, and ten minutes are 18000 - 2 * 9 = 17982. At 59.94 four are skipped.
  // With colons only, nothing is skipped, so 00:01:00:00 is also 1800.
  for (const Case& c : {Case{"25", "01:00:00:00", 90000}, Case{"23.976", "01:00:00:00", 86400},
                        Case{"24", "00:00:01:23", 47}, Case{"29.97", "00:00:59;29", 1799},
                        Case{"29.97", "00:01:00;02", 1800}, Case{"29.97", "00:10:00;00", 17982},
                        Case{"29.97", "01;00;00;00", 107892}, Case{"59.94", "00:01:00;04", 3600},
                        Case{"59.94", "00:10:00;00", 35964}, Case{"29.97", "00:01:00:00", 1800}}) {
    const std::optional<TimeCode> code = SplitTimeCode(c.code);
    // Stops here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(code) << c.code;
    const FrameRate rate = ReadFrameRate(c.rate);
    EXPECT_EQ(std::nullopt, WhyNoFrame(*code, rate)) << c.code;
    EXPECT_EQ(c.frame, FrameOfTimeCode(*code, rate)) << c.rate << " " << c.code;
  }
  // Splitting judges only the shape: four fields of two digits, with no sign or trailing blank.
  for (const char* text :
       {"", "1:2:3", "00:00:00:000", "00:00:00:0a", "00:00:00:00 ", "-1:00:00:00"}) {
    EXPECT_EQ(std::nullopt, SplitTimeCode(text)) << text;
  }
}

TEST(TimeCodeTest, WritesNonDropTimeCodes) {
  // 86423 is 3600 * 24 + 23, counted with the 24 labels of 23.976.
  EXPECT_EQ("01:00:00:23", NonDropTimeCode(86423, ReadFrameRate("23.976")));
  EXPECT_EQ("00:00:59:29", NonDropTimeCode(1799, ReadFrameRate("29.97")));
  EXPECT_EQ("100:00:00:00", NonDropTimeCode(100 * 3600 * 25, kPalFrameRate));
}

TEST(ReadTimeCodeTest, IsATimelineStartOrAClearError) {
  EXPECT_EQ(3600 * kTicksPerSecond, ReadTimeCode("01:00:00:00", kPalFrameRate));
  EXPECT_EQ(testutil::InvalidInput("'1h' ist kein Zeitcode; ein Zeitcode sieht so aus: "
                                   "01:00:00:00 (oder 01:00:00;00 als Drop-Frame-Zeitcode)"),
            testutil::ErrorRaisedBy([] { ReadTimeCode("1h", kPalFrameRate); }));
  // This code splits well but fails against the rate, as 25 fps labels end at 24.
  EXPECT_EQ(testutil::InvalidInput("'00:00:00:25' ist kein g\xFCltiger Zeitcode; die Bilder "
                                   "z\xE4hlen von 00 bis unter die Bildrate"),
            testutil::ErrorRaisedBy([] { ReadTimeCode("00:00:00:25", kPalFrameRate); }));
}

}  // namespace
}  // namespace chapmark::formats
