/*
 * Calls each raising function and checks the kind, the message and what() of the error that
 * arrives, then checks how the address follows from the place of raising. The table pairs a call
 * with its expected message, built from program words and user bytes in the same way as the error
 * builds it.
 */
#include "errors/error.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/printers.h"

namespace chapmark {
namespace {

using console::Text;

// One raising call and what must arrive from it. The call is kept as a function so that it throws
// inside the test's try block and not while the table is being built.
struct RaiseCase {
  const char* name;
  std::function<void()> raise;
  ErrorKind kind;
  // The program's words and, apart from them, the user's bytes that the message quotes.
  Text message;
  // A failing row is shown by its name, since its messages hold bytes that are not valid UTF-8.
  friend void PrintTo(const RaiseCase& row, std::ostream* out) { *out << row.name; }
};

class RaiseTest : public testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseTest, CarriesKindAndExactMessage) {
  try {
    GetParam().raise();
    // Reached when the call came back without throwing. An exception of another type passes the
    // handler below and is reported by GoogleTest as a failure.
    FAIL() << "nothing was raised";
  } catch (const Error& error) {
    EXPECT_EQ(GetParam().kind, error.Kind());
    EXPECT_EQ(GetParam().message, error.MessageText());
    // The message is kept once, as its pieces; what() names the kind.
    EXPECT_EQ(ErrorKindName(GetParam().kind), error.what());
  }
}

// The program's words stand in a single-byte encoding, with FC for "ü", while quoted paths and
// fields keep whatever bytes they came with, such as the UTF-8 pair C3 9C, so one message may mix
// both. The origin of a number decides its text: ProgramCode(5) reads "Dateizugriff verweigert",
// but OtherSystemError(5) reads "E/A-Fehler 5". Some literals are split in the middle of a word
// because the next letter, as in "berlauf", is also a hex digit and would be drawn into the escape
// before it.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, RaiseTest,
    testing::Values(
        RaiseCase{"ConvertQuotesFieldUnchanged", [] { RaiseConvertError(" 12\xE4"); },
                  ErrorKind::EConvertError,
                  Text("'").AddUserBytes(" 12\xE4").AddWords("' ist kein g\xFCltiger Integerwert")},
        RaiseCase{"Overflow", [] { RaiseIntOverflow(); }, ErrorKind::EIntOverflow,
                  Text("Integer\xFC"
                       "berlauf")},
        RaiseCase{"Range", [] { RaiseRangeError(); }, ErrorKind::ERangeError,
                  Text("Fehler bei Bereichspr\xFC"
                       "fung")},
        RaiseCase{"FileNotFound", [] { RaiseInOutError(InOutErrorCode::ProgramCode(2)); },
                  ErrorKind::EInOutError, Text("Datei nicht gefunden")},
        RaiseCase{"BadFileName", [] { RaiseInOutError(InOutErrorCode::ProgramCode(3)); },
                  ErrorKind::EInOutError,
                  Text("Ung\xFC"
                       "ltiger Dateiname")},
        RaiseCase{"TooManyFiles", [] { RaiseInOutError(InOutErrorCode::ProgramCode(4)); },
                  ErrorKind::EInOutError,
                  Text("Zu viele ge\xF6"
                       "ffnete Dateien")},
        RaiseCase{"AccessDenied", [] { RaiseInOutError(InOutErrorCode::ProgramCode(5)); },
                  ErrorKind::EInOutError, Text("Dateizugriff verweigert")},
        RaiseCase{"OtherCodeByNumber", [] { RaiseInOutError(kStdoutWriteFailed); },
                  ErrorKind::EInOutError, Text("E/A-Fehler 105")},
        // A system error number that equals a code with a text of its own (EIO, EINTR on
        // Linux) still shows as a number.
        RaiseCase{"SystemNumberFiveByNumber",
                  [] { RaiseInOutError(InOutErrorCode::OtherSystemError(5)); },
                  ErrorKind::EInOutError, Text("E/A-Fehler 5")},
        RaiseCase{"SystemNumberFourByNumber",
                  [] { RaiseInOutError(InOutErrorCode::OtherSystemError(4)); },
                  ErrorKind::EInOutError, Text("E/A-Fehler 4")},
        RaiseCase{"FileTooLargeQuotesPathUnchanged",
                  [] { RaiseFileTooLarge("/tmp/\xC3\x9C/a.wbp"); }, ErrorKind::EInOutError,
                  Text("'")
                      .AddUserBytes("/tmp/\xC3\x9C/a.wbp")
                      .AddWords("' ist gr\xF6\xDF"
                                "er als 128 MiB")},
        RaiseCase{"Utf16TextQuotesPathUnchanged", [] { RaiseUtf16Text("C:\\\xDC\\a.txt"); },
                  ErrorKind::EConvertError,
                  Text("'")
                      .AddUserBytes("C:\\\xDC\\a.txt")
                      .AddWords("' ist UTF-16-kodiert; erwartet wird Text in ANSI oder UTF-8")},
        RaiseCase{"BadChapterLineQuotesLineAndSaysWhy",
                  [] { RaiseBadChapterLine("00:01:00;\x1B", "why"); }, ErrorKind::EConvertError,
                  Text("'")
                      .AddUserBytes("00:01:00;\x1B")
                      .AddWords("' ist keine g\xFCltige Zeile dieser Kapitelliste; why")},
        RaiseCase{"ChosenProjectMissingQuotesPathUnchanged",
                  [] { RaiseChosenProjectMissing("/tmp/\xC3\x9C/a.wbp"); }, ErrorKind::EInOutError,
                  Text("Das Projekt '")
                      .AddUserBytes("/tmp/\xC3\x9C/a.wbp")
                      .AddWords("' (Option -p) ist nicht zu finden")},
        RaiseCase{"IniQuotesPathUnchanged", [] { RaiseIniFileException("/tmp/\xC3\x9C/a.wbp"); },
                  ErrorKind::EIniFileException,
                  Text("In ")
                      .AddUserBytes("/tmp/\xC3\x9C/a.wbp")
                      .AddWords(" kann nicht geschrieben werden")},
        RaiseCase{"OutOfMemory", [] { RaiseOutOfMemory(); }, ErrorKind::EOutOfMemory,
                  Text("Zu wenig Arbeitsspeicher")},
        // The same error as a value, for the report that stands in when memory runs out.
        RaiseCase{"OutOfMemoryAsAValue", [] { throw OutOfMemoryError(); }, ErrorKind::EOutOfMemory,
                  Text("Zu wenig Arbeitsspeicher")}),
    [](const testing::TestParamInfo<RaiseCase>& row) { return std::string(row.param.name); });

// An address stands for a source location, so it must repeat for the same place and differ between
// places.
TEST(ErrorAddressTest, SamePlaceGivesSameAddressOtherPlaceAnother) {
  // Both calls evaluate source_location::current() at the one spot inside the lambda, whoever
  // calls it.
  const auto raiseHere = [] {
    return Error(ErrorKind::ERangeError, console::Text(), std::source_location::current());
  };
  const Error first = raiseHere();
  const Error second = raiseHere();
  // The same kind and the same empty text as above, so the location is the one thing that can make
  // this address differ.
  const Error elsewhere(ErrorKind::ERangeError, console::Text(), std::source_location::current());
  EXPECT_EQ(first.Address(), second.Address());
  EXPECT_NE(first.Address(), elsewhere.Address());
}

}  // namespace
}  // namespace chapmark
