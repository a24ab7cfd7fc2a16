#include "formats/drop_frame_label.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "ownutils/split_fields.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

using testutil::ConvertError;
using testutil::DroppedLabel;
using testutil::ErrorRaisedBy;
using testutil::IntOverflow;
using testutil::LabelOutOfRange;
using testutil::RaisedError;

using LabelFields = std::array<std::string_view, 4>;

std::optional<LabelFields> DropFrameFieldsOf(std::string_view line) {
  return DropFrameFields(ownUtils::SplitFields(line, ':', false));
}

// The position of the drop-frame line `line`, which must have the label's shape.
Position LabelPosition(std::string_view line) {
  const std::optional<LabelFields> fields = DropFrameFieldsOf(line);
  if (!fields) {
    ADD_FAILURE() << line << " has no drop-frame fields";
    return -1;
  }
  return DropFrameLabelToPosition(*fields, line);
}

struct FieldsCase {
  std::string line;
  std::optional<LabelFields> fields;
  friend void PrintTo(const FieldsCase& row, std::ostream* out) { *out << '"' << row.line << '"'; }
};

class DropFrameFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(DropFrameFieldsTest, CutsTheThirdFieldAtItsFirstSemicolon) {
  EXPECT_EQ(GetParam().fields, DropFrameFieldsOf(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DropFrameFieldsTest,
    testing::Values(FieldsCase{"01:02:03;04", LabelFields{"01", "02", "03", "04"}},
                    FieldsCase{"1:2:3;", LabelFields{"1", "2", "3", ""}},
                    FieldsCase{"00:00:01;00 Intro", LabelFields{"00", "00", "01", "00 Intro"}},
                    FieldsCase{"00:00:01;00;05", LabelFields{"00", "00", "01", "00;05"}},
                    // A trailing colon adds no field, as for non-drop lines.
                    FieldsCase{"00:00:01;00:", LabelFields{"00", "00", "01", "00"}},
                    FieldsCase{"00:00:01:00", std::nullopt},     // non-drop
                    FieldsCase{"00:00:01;00:05", std::nullopt},  // four fields
                    FieldsCase{"00;00:01;00", std::nullopt},     // two fields
                    FieldsCase{"00:00:01.00", std::nullopt}, FieldsCase{"00:00:01", std::nullopt},
                    FieldsCase{"", std::nullopt}));

struct LabelCase {
  std::string line;
  std::int64_t frame;
};

class DropFrameLabelNamesTest : public testing::TestWithParam<LabelCase> {};

TEST_P(DropFrameLabelNamesTest, ItsFrame) {
  EXPECT_EQ(GetParam().frame * 1001, LabelPosition(GetParam().line)) << GetParam().line;
}

// The frames ffmpeg gives these labels (the frame number of a MOV timecode track).
INSTANTIATE_TEST_SUITE_P(
    Labels, DropFrameLabelNamesTest,
    testing::Values(LabelCase{"00:00:00;00", 0}, LabelCase{"00:00:00;01", 1},
                    LabelCase{"00:00:10;00", 300}, LabelCase{"00:00:59;29", 1799},
                    LabelCase{"00:01:00;02", 1800}, LabelCase{"00:09:59;29", 17981},
                    LabelCase{"00:10:00;00", 17982}, LabelCase{"00:10:00;01", 17983},
                    LabelCase{"00:10:00;18", 18000}, LabelCase{"00:59:56;12", 107784},
                    LabelCase{"01:00:00;00", 107892}, LabelCase{"19:53:02;26", 2145338},
                    // Fields as the number rule of non-drop time codes reads them.
                    LabelCase{" 1:+0:$0; 0", 107892}, LabelCase{"0:1:0;2", 1800}));

struct RefusedCase {
  std::string line;
  RaisedError raised;
  friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << '"' << row.line << '"'; }
};

class DropFrameLabelRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(DropFrameLabelRefusedTest, WithTheFirstErrorOfItsSteps) {
  EXPECT_EQ(GetParam().raised, ErrorRaisedBy([] { LabelPosition(GetParam().line); }));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, DropFrameLabelRefusedTest,
    testing::Values(
        // The labels dropped at the start of minutes 1 to 9 of every ten.
        RefusedCase{"00:01:00;00", DroppedLabel("00:01:00;00")},
        RefusedCase{"00:01:00;01", DroppedLabel("00:01:00;01")},
        RefusedCase{"01:59:00;01", DroppedLabel("01:59:00;01")},
        // Fields past the labels of a minute or a second, or below them, name no frame either.
        RefusedCase{"00:00:60;00", LabelOutOfRange("00:00:60;00")},
        RefusedCase{"00:60:00;00", LabelOutOfRange("00:60:00;00")},
        RefusedCase{"00:00:00;30", LabelOutOfRange("00:00:00;30")},
        RefusedCase{"-1:00:00;00", LabelOutOfRange("-1:00:00;00")},
        RefusedCase{"00:-1:00;00", LabelOutOfRange("00:-1:00;00")},
        RefusedCase{"00:00:-1;00", LabelOutOfRange("00:00:-1;00")},
        RefusedCase{"00:00:01;-1", LabelOutOfRange("00:00:01;-1")},
        // Every field is converted before the label is looked at, the first bad one named.
        RefusedCase{"aa:99:00;00", ConvertError("aa")},
        RefusedCase{"00:99:00;zz", ConvertError("zz")},
        RefusedCase{"00:00:01;00 Intro", ConvertError("00 Intro")},
        RefusedCase{"00:00:;00", ConvertError("")},
        RefusedCase{"00:00:01;00;05", ConvertError("00;05")},
        RefusedCase{"2147483648:00:00;00", ConvertError("2147483648")},
        // The frame after the last a position holds, and hours far past it.
        RefusedCase{"19:53:02;27", IntOverflow()}, RefusedCase{"19:53:03;00", IntOverflow()},
        RefusedCase{"2147483647:59:59;29", IntOverflow()}));

// The label of every frame of two hours, counted out label by label: each label that exists
// names the frame after the one before it, and the others are refused.
TEST(DropFrameLabelCountTest, LabelsThatExistNameConsecutiveFrames) {
  std::int64_t frame = 0;
  std::array<char, 16> line{};
  for (int hour = 0; hour < 2; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      for (int second = 0; second < 60; ++second) {
        for (int label = 0; label < 30; ++label) {
          std::snprintf(line.data(), line.size(), "%02d:%02d:%02d;%02d", hour, minute, second,
                        label);
          const bool dropped = minute % 10 != 0 && second == 0 && label < 2;
          if (dropped) {
            ASSERT_EQ(DroppedLabel(line.data()),
                      ErrorRaisedBy([&line] { LabelPosition(line.data()); }));
            continue;
          }
          ASSERT_EQ(frame * 1001, LabelPosition(line.data())) << line.data();
          ++frame;
        }
      }
    }
  }
  // An hour names 107892 frames, 108 fewer than its labels.
  EXPECT_EQ(2 * 107892, frame);
}

}  // namespace
}  // namespace chapmark::formats
