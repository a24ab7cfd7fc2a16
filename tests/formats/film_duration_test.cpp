/*
 * Checks how a film length typed as a clock time, plain seconds or a time code becomes ticks, and
 * which texts are refused. Accepted texts are compared as positions, 30000 to the second, so the
 * expected numbers stay readable. Refusals are compared with their full message, and lengths out
 * of range must raise a different error from malformed ones.
 */
#include "formats/film_duration.h"

#include <gtest/gtest.h>

#include <string>

#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

TEST(ReadFilmDurationTest, TakesAClockOrATimeCodeAtTheRate) {
  struct Case {
    const char* text;
    FrameRate rate;
    Position position;
  };
  // Only a time code depends on the rate: a PAL frame is 1200 positions and an NTSC frame 1001,
  // numbered 30 to the second. 00:00:01:29 is therefore frame 30 + 29 = 59. A clock time ignores
  // the rate, so 0:2:0,5 is 120.5 * 30000 = 3615000 under NTSC too.
  for (const Case& c : {
           Case{"00:02:00.000", kPalFrameRate, 3600000},
           Case{"0:2:0,5", kNtscFrameRate, 3615000},
           Case{"01:00:00.000000001", kPalFrameRate, 108000000},
           Case{"00:00:01:24", kPalFrameRate, 30000 + 24 * 1200},
           Case{"00:00:01:29", kNtscFrameRate, 59 * 1001},
           Case{"19:51:51:08", kNtscFrameRate, 2145338 * 1001},
           Case{"19:53:02.788", kPalFrameRate, 2147483640},
           // The forms people and ffprobe write.
           Case{"00:02:00", kPalFrameRate, 3600000},
           Case{"2:00", kPalFrameRate, 3600000},
           Case{"02:00.5", kPalFrameRate, 3615000},
           Case{"120", kPalFrameRate, 3600000},
           Case{"2700", kPalFrameRate, 81000000},
           Case{"60.023000", kPalFrameRate, 1800690},
           Case{"0,5", kNtscFrameRate, 15000},
       }) {
    EXPECT_EQ(c.position, PositionOfTicks(ReadFilmDuration(c.text, c.rate))) << c.text;
  }
}

TEST(ReadFilmDurationTest, RefusesWhatIsNeitherNamingTheText) {
  // Minutes and seconds stop at 59 once a colon is present, though plain seconds may be larger.
  // PAL frames run from 0 to 24, so 25 is refused. A fraction needs a digit on both sides and
  // takes nine digits at most.
  for (const char* text : {"",
                           "00:02:00.",
                           ".5",
                           ":00:00.5",
                           "00:60:00.000",
                           "00:00:60.000",
                           "2:60",
                           "60:00",
                           "00:00:00:25",
                           "00:00:00:1x",
                           "00:00:00:-1",
                           "-1:00:00.000",
                           "-5",
                           "+5",
                           "5.",
                           "1e3",
                           "00:00:00.0000000001",
                           "00:00:00:00:00",
                           " 00:00:01.000",
                           "00:00:01.000 ",
                           ":5",
                           "1::5"}) {
    // The umlauts in the message are single bytes, not UTF-8, and the text is quoted exactly as
    // given, blanks included.
    EXPECT_EQ((testutil::RaisedError{ErrorKind::EConvertError,
                                     std::string("'") + text +
                                         "' ist keine g\xFCltige Filml\xE4nge (HH:MM:SS.mmm, "
                                         "MM:SS, Sekunden oder HH:MM:SS:FF)"}),
              testutil::ErrorRaisedBy([&] { ReadFilmDuration(text, kPalFrameRate); }))
        << text;
  }
}

// A wall-clock length is bounded by the ticks alone, as lists are; a time code counts the
// project's positions.
TEST(ReadFilmDurationTest, PastItsRangeIsAnOverflow) {
  // 71583 seconds would be position 2147490000, past the 32-bit limit, yet it is accepted as
  // ticks.
  EXPECT_EQ(kTicksPerSecond * 71583, ReadFilmDuration("19:53:03.000", kNtscFrameRate));
  // 19:51:51:09 is frame 2145339, and 2145339 * 1001 = 2147484339 lies 692 past the last position;
  // one frame earlier still fits.
  for (const char* text : {"5810:00:00.000", "19:51:51:09", "99999999:00:00.000"}) {
    EXPECT_EQ(testutil::IntOverflow(),
              testutil::ErrorRaisedBy([&] { ReadFilmDuration(text, kNtscFrameRate); }))
        << text;
  }
}

}  // namespace
}  // namespace chapmark::formats
