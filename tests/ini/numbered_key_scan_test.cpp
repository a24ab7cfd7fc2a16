/*
 * Holds a NumberedKeyScan, which reads a file piece by piece, against look-ups of the same keys in
 * a fully loaded IniDocument. Each file is cut into pieces of several sizes, fed through Take()
 * and closed with Finish(), after which the outcome, the values and the next number are compared.
 * A scan that ends as done must have every value the look-ups give; one that stops as out of order
 * must have the first of them.
 */
#include "ini/numbered_key_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"

namespace chapmark::ini {
namespace {

using std::string_literals::operator""s;
using Outcome = NumberedKeyScan::Outcome;

constexpr std::string_view kSection = "Ruler";
constexpr std::string_view kPrefix = "MarkerPosition";

// The values the look-ups of the loaded document give: key after key until one is missing or
// holds the stop value "*", as the program reads its marker keys.
std::vector<std::string> ValuesLookedUp(const std::string& bytes) {
  const IniDocument document(bytes);
  std::vector<std::string> values;
  std::string key;
  for (std::uint64_t number = 0;; ++number) {
    SetNumberedKeyName(key, kPrefix, number);
    const std::optional<std::string_view> value = document.FindValue(kSection, key);
    if (!value.has_value() || *value == "*") {
      return values;
    }
    // The view is copied because `document` is destroyed on return.
    values.emplace_back(*value);
  }
}

struct ScanResult {
  std::vector<std::string> values;
  Outcome outcome = Outcome::kReading;
  std::uint64_t nextNumber = 0;
};

// `pieceSize` must not be 0, or the loop would never advance. `result` is declared before the scan
// because the visitor writes to it by reference. Returning false for "*" ends the series without
// storing that value.
ScanResult Scan(std::string_view bytes, std::size_t pieceSize) {
  ScanResult result;
  NumberedKeyScan scan(kSection, kPrefix, [&result](std::string_view value) {
    if (value == "*") {
      return false;
    }
    result.values.emplace_back(value);
    return true;
  });
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    scan.Take(bytes.substr(at, pieceSize));
  }
  // Until this call the scan cannot know that a last line without a break is complete: after
  // `MarkerPosition2=3` another digit might still follow.
  scan.Finish();
  result.outcome = scan.State();
  result.nextNumber = scan.NextNumber();
  return result;
}

struct ScanCase {
  std::string rule;
  std::string bytes;
  Outcome outcome;
  std::size_t valuesRead;  // by the scan
};

class NumberedKeyScanTest : public testing::TestWithParam<ScanCase> {};

// Whatever the pieces, the scan gives the values the look-ups give, or the first of them up to
// where it stops as out of order; and it reads a file of keys in turn to its end itself.
TEST_P(NumberedKeyScanTest, ReadsWhatTheLookUpsRead) {
  const ScanCase& test = GetParam();
  SCOPED_TRACE(test.rule);
  const std::vector<std::string> lookedUp = ValuesLookedUp(test.bytes);
  // Pieces of one byte split every name, break and byte-order mark. The last size hands over the
  // whole file at once, and the added 1 keeps it above 0 even for an empty file.
  for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                      std::size_t{7}, std::size_t{64}, test.bytes.size() + 1}) {
    SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
    const ScanResult scanned = Scan(test.bytes, pieceSize);
    EXPECT_EQ(test.outcome, scanned.outcome);
    ASSERT_EQ(test.valuesRead, scanned.values.size());
    // Keys are numbered from 0, so the next number equals the count of values taken; the one that
    // holds the stop value is not counted.
    EXPECT_EQ(scanned.values.size(), scanned.nextNumber);
    if (test.outcome == Outcome::kDone) {
      EXPECT_EQ(lookedUp, scanned.values);
    } else {
      // The scan may not have more values than the look-ups, and the assertion also keeps the
      // iterator range below from running past the end of `lookedUp`.
      ASSERT_LT(scanned.values.size(), lookedUp.size() + 1);
      EXPECT_EQ(std::vector(lookedUp.begin(), lookedUp.begin() + std::ssize(scanned.values)),
                scanned.values);
    }
  }
}

// A count of 101 gives the numbers 0 to 100, and so names with one, two and three digits.
std::string KeysInTurn(int count) {
  std::string bytes = "[Ruler]\r\n";
  for (int number = 0; number < count; ++number) {
    bytes += "MarkerPosition" + std::to_string(number) + "=" + std::to_string(number) + "\r\n";
  }
  return bytes;
}

// The scan goes forward only, so it gives up at a key whose turn has not come. With the keys 0, 2,
// 1 the look-ups find three values but the scan stops after one. With 0 and 2 alone both find one
// value, yet the outcome is still out of order, since at key 2 the scan cannot tell whether key 1
// follows.
INSTANTIATE_TEST_SUITE_P(
    Files, NumberedKeyScanTest,
    testing::Values(
        ScanCase{"keys in turn among other keys and sections",
                 "[Project]\r\nMarkerPosition0=9\r\n[Ruler]\r\nZoom=4\r\nMarkerNo=3\r\n"
                 "MarkerPosition0=1200 2400 \r\nMarkerPosition1=30000 \r\n[Other]\r\n"
                 "MarkerPosition2=5\r\n",
                 Outcome::kDone, 2},
        ScanCase{"line breaks of every kind, a byte-order mark, no break at the end",
                 "\xEF\xBB\xBF[Ruler]\rMarkerPosition0=1\nMarkerPosition1=2\r\n\r\n"
                 "MarkerPosition2=3",
                 Outcome::kDone, 3},
        ScanCase{"names in any case, blanks and quotes as the reader takes them",
                 "[ ruler ]\n  markerposition0 = \"1 2\" \nMARKERPOSITION1='3'\n\t\n",
                 Outcome::kDone, 2},
        ScanCase{"comments, lines without \"=\" and blank lines in between",
                 "[Ruler]\n;MarkerPosition0=9\nMarkerPosition0=1\njunk\n\n \t\nMarkerPosition1=\n",
                 Outcome::kDone, 2},
        ScanCase{"a NUL ends a name, a header without \"]\" names its section",
                 "[Ruler\nMarkerPosition0\0junk=1\n"s, Outcome::kDone, 1},
        ScanCase{"the stop value ends the series",
                 "[Ruler]\nMarkerPosition0=1\nMarkerPosition1=*\nMarkerPosition2=3\n",
                 Outcome::kDone, 1},
        ScanCase{"only the first section of the name is read",
                 "[Ruler]\nMarkerPosition0=1\n[ruler]\nMarkerPosition1=2\n", Outcome::kDone, 1},
        ScanCase{"keys outside the section", "MarkerPosition0=1\n[Other]\nMarkerPosition0=2\n",
                 Outcome::kDone, 0},
        ScanCase{"names that only look alike are no keys of the series",
                 "[Ruler]\nMarkerPos0=7\nMarker Position0=8\nMarkerPosition0=1\n", Outcome::kDone,
                 1},
        ScanCase{"numbers of more digits", KeysInTurn(101), Outcome::kDone, 101},
        ScanCase{"a value longer than many pieces",
                 "[Ruler]\r\nMarkerPosition0=" + std::string(5000, '7') + "\r\n", Outcome::kDone,
                 1},
        ScanCase{"a later key first",
                 "[Ruler]\nMarkerPosition0=1\nMarkerPosition2=3\nMarkerPosition1=2\n",
                 Outcome::kOutOfOrder, 1},
        ScanCase{"a gap", "[Ruler]\nMarkerPosition0=1\nMarkerPosition2=3\n", Outcome::kOutOfOrder,
                 1},
        ScanCase{"a key a second time",
                 "[Ruler]\nMarkerPosition0=1\nmarkerposition0=9\nMarkerPosition1=2\n",
                 Outcome::kOutOfOrder, 1},
        ScanCase{"other names that start like the series",
                 "[Ruler]\nMarkerPositionCount=2\nMarkerPosition00=5\nMarkerPosition0=1\n",
                 Outcome::kOutOfOrder, 0}));

// Both scans share `visits`: one call for "bad", whose exception must come out of Take(), and one
// for "*". The total of 2 shows that `MarkerPosition1` was not visited, neither later in the same
// piece nor in the next one. The next number stays 0, as the refused value does not count.
TEST(NumberedKeyScanTest, TakesNothingOnceDoneAndLetsTheVisitorsFailureGoOn) {
  int visits = 0;
  NumberedKeyScan scan(kSection, kPrefix, [&visits](std::string_view value) {
    ++visits;
    if (value == "bad") {
      throw std::runtime_error("bad value");
    }
    return value != "*";
  });
  EXPECT_THROW(scan.Take("[Ruler]\nMarkerPosition0=bad\n"), std::runtime_error);
  NumberedKeyScan stopped(kSection, kPrefix, [&visits](std::string_view value) {
    ++visits;
    return value != "*";
  });
  stopped.Take("[Ruler]\nMarkerPosition0=*\nMarkerPosition1=2\n");
  stopped.Take("MarkerPosition1=2\n");
  stopped.Finish();
  EXPECT_EQ(Outcome::kDone, stopped.State());
  EXPECT_EQ(0U, stopped.NextNumber());
  EXPECT_EQ(2, visits);
}

}  // namespace
}  // namespace chapmark::ini
