#include "errors/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace chapmark {
namespace {

struct RaiseCase {
  const char* name;
  std::function<void()> raise;
  ErrorKind kind;
  std::string message;
  friend void PrintTo(const RaiseCase& row, std::ostream* out) { *out << row.name; }
};

class RaiseTest : public testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseTest, CarriesKindAndExactMessage) {
  try {
    GetParam().raise();
    FAIL() << "nothing was raised";
  } catch (const Error& error) {
    EXPECT_EQ(GetParam().kind, error.Kind());
    EXPECT_EQ(GetParam().message, error.Message());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, RaiseTest,
    testing::Values(RaiseCase{"ConvertQuotesFieldUnchanged", [] { RaiseConvertError(" 12 "); },
                              ErrorKind::EConvertError, "' 12 ' ist kein g\xFCltiger Integerwert"},
                    RaiseCase{"Overflow", [] { RaiseIntOverflow(); }, ErrorKind::EIntOverflow,
                              "Integer\xFC"
                              "berlauf"},
                    RaiseCase{"Range", [] { RaiseRangeError(); }, ErrorKind::ERangeError,
                              "Fehler bei Bereichspr\xFC"
                              "fung"},
                    RaiseCase{"FileNotFound", [] { RaiseInOutError(2); }, ErrorKind::EInOutError,
                              "Datei nicht gefunden"},
                    RaiseCase{"BadFileName", [] { RaiseInOutError(3); }, ErrorKind::EInOutError,
                              "Ung\xFC"
                              "ltiger Dateiname"},
                    RaiseCase{"TooManyFiles", [] { RaiseInOutError(4); }, ErrorKind::EInOutError,
                              "Zu viele ge\xF6"
                              "ffnete Dateien"},
                    RaiseCase{"AccessDenied", [] { RaiseInOutError(5); }, ErrorKind::EInOutError,
                              "Dateizugriff verweigert"},
                    RaiseCase{"OtherCodeByNumber", [] { RaiseInOutError(105); },
                              ErrorKind::EInOutError, "E/A-Fehler 105"},
                    RaiseCase{"IniNamesFile", [] { RaiseIniFileException("/tmp/a.wbp"); },
                              ErrorKind::EIniFileException,
                              "In /tmp/a.wbp kann nicht geschrieben werden"},
                    RaiseCase{"OutOfMemory", [] { RaiseOutOfMemory(); }, ErrorKind::EOutOfMemory,
                              "Zu wenig Arbeitsspeicher"}),
    [](const testing::TestParamInfo<RaiseCase>& row) { return std::string(row.param.name); });

TEST(ErrorAddressTest, SamePlaceGivesSameAddressOtherPlaceAnother) {
  const auto raiseHere = [] {
    return Error(ErrorKind::ERangeError, "", std::source_location::current());
  };
  const Error first = raiseHere();
  const Error second = raiseHere();
  const Error elsewhere(ErrorKind::ERangeError, "", std::source_location::current());
  EXPECT_EQ(first.Address(), second.Address());
  EXPECT_NE(first.Address(), elsewhere.Address());
}

}  // namespace
}  // namespace chapmark
