#include "program/error_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"
#include "support/printers.h"

namespace chapmark {
namespace {

using console::Text;

constexpr console::CodePage kOem = console::CodePage::kOem;
constexpr console::Device kFile = console::Device::kFileOrPipe;

Error MakeError(ErrorKind kind, Text message) {
  return {kind, std::move(message), std::source_location::current()};
}

std::string HexOf(const Error& error) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", error.Address());
  return digits;
}

// The head line of a report on `error` from the program named `module`.
Text HeadLine(const Error& error, std::string_view module, std::string_view kind) {
  Text line("Exception ");
  line.AddWords(kind).AddWords(" in Modul ").AddUserBytes(module).AddWords(" bei ");
  line.AddWords(HexOf(error) + ".");
  return line;
}

// The console bytes of a report of the three lines head, `message` and an empty one.
std::string ReportOf(const Text& head, const Text& message) {
  return console::LineBytes(head, kOem, kFile) + console::LineBytes(message, kOem, kFile) +
         console::LineBytes(Text(), kOem, kFile);
}

struct ReportCase {
  const char* name;
  ErrorKind kind;
  Text message;
  std::string_view module;
  // The message line as the report shows it.
  Text messageLine;
  friend void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.name; }
};

class ErrorReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportTest, HeadMessageAndEmptyLineInTheReportsForm) {
  const ReportCase& row = GetParam();
  const Error error = MakeError(row.kind, row.message);
  EXPECT_EQ(ReportOf(HeadLine(error, row.module, ErrorKindName(row.kind)), row.messageLine),
            BuildErrorReport(error, row.module, kFile));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportTest,
    testing::Values(
        ReportCase{"ClosingDotAdded", ErrorKind::EIntOverflow,
                   Text("Integer\xFC"
                        "berlauf"),
                   "chapmark",
                   Text("Integer\xFC"
                        "berlauf.")},
        ReportCase{"NoSecondDot", ErrorKind::EConvertError, Text("schon."), "x.exe",
                   Text("schon.")},
        ReportCase{"EmptyMessageStaysEmpty", ErrorKind::EOutOfMemory, Text(), "m", Text()},
        // The quoted field stays the user's bytes, the dot after it is the program's.
        ReportCase{"QuotedBytesStayTheUsers", ErrorKind::EConvertError,
                   Text("'").AddUserBytes("1\xE4"),
                   "pr\xFC"
                   "fer",
                   Text("'").AddUserBytes("1\xE4").AddWords(".")},
        ReportCase{"MessageEndingInQuotedDot", ErrorKind::EIniFileException,
                   Text("In ").AddUserBytes("a."), "chapmark", Text("In ").AddUserBytes("a.")}),
    [](const testing::TestParamInfo<ReportCase>& row) { return std::string(row.param.name); });

TEST(ErrorReportAddressTest, IsEightUpperCaseHexDigits) {
  const std::string report =
      BuildErrorReport(MakeError(ErrorKind::ERangeError, Text("x")), "m", kFile);
  EXPECT_TRUE(std::regex_search(report, std::regex("^Exception ERangeError in Modul m bei "
                                                   "[0-9A-F]{8}\\.\r?\n")))
      << report;
}

// A long report keeps its three lines and fits the limit; the user's bytes are cut short.
class LongErrorReportTest : public testing::Test {
 protected:
  static std::string ConvertReport(std::string_view field, std::string_view module,
                                   console::Device device = kFile) {
    return BuildErrorReport(
        MakeError(ErrorKind::EConvertError,
                  Text("'").AddUserBytes(field).AddWords("' ist kein g\xFCltiger Integerwert")),
        module, device);
  }

  // The lines of `report`, their line ends removed.
  static std::vector<std::string> Lines(const std::string& report) {
    const std::string end(platform::ConsoleLineEnd());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t found; (found = report.find(end, start)) != std::string::npos;
         start = found + end.size()) {
      lines.push_back(report.substr(start, found - start));
    }
    EXPECT_EQ(report.size(), start) << "the report ends with a line end";
    return lines;
  }

  // The bytes that `text` shows as in a line of the report on `device`.
  static std::string Shown(const Text& text, console::Device device = kFile) {
    const std::string line = console::LineBytes(text, kOem, device);
    return line.substr(0, line.size() - platform::ConsoleLineEnd().size());
  }
};

TEST_F(LongErrorReportTest, AFieldOfTwoThousandDigitsIsCutInTheMiddle) {
  const std::string report =
      ConvertReport(std::string(1000, '1') + std::string(1000, '2'), "chapmark");
  EXPECT_EQ(kMaxErrorReportLength, report.size());
  const std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(3u, lines.size()) << report;
  EXPECT_TRUE(lines[0].starts_with("Exception EConvertError in Modul chapmark bei ")) << lines[0];
  EXPECT_EQ("", lines[2]);
  const std::string& message = lines[1];
  const std::string end = Shown(Text("' ist kein g\xFCltiger Integerwert."));
  ASSERT_TRUE(message.starts_with('\'') && message.ends_with(end)) << message;
  const std::string shown = message.substr(1, message.size() - 1 - end.size());
  const std::size_t mark = shown.find(kCutMark);
  ASSERT_NE(std::string::npos, mark) << shown;
  const std::string head = shown.substr(0, mark);
  const std::string tail = shown.substr(mark + kCutMark.size());
  EXPECT_EQ(std::string(head.size(), '1'), head);
  EXPECT_EQ(std::string(tail.size(), '2'), tail);
  EXPECT_LE(tail.size(), head.size());
  EXPECT_LE(head.size(), tail.size() + 1);
}

TEST_F(LongErrorReportTest, IsCutOnlyPastTheLimit) {
  const std::size_t frame = ConvertReport("", "chapmark").size();
  const std::string fitting(kMaxErrorReportLength - frame, '7');
  const std::string whole = ConvertReport(fitting, "chapmark");
  EXPECT_EQ(kMaxErrorReportLength, whole.size());
  EXPECT_NE(std::string::npos, whole.find("'" + fitting + "'"));
  const std::string cut = ConvertReport(fitting + "7", "chapmark");
  EXPECT_EQ(kMaxErrorReportLength, cut.size());
  EXPECT_NE(std::string::npos, cut.find(kCutMark));
}

TEST_F(LongErrorReportTest, ALongPathIsCutAndNamedByItsStartAndEnd) {
  const std::string path = "/home/" + std::string(3000, 'd') + "/movie_dvdlab.wbp";
  const std::string report = BuildErrorReport(
      MakeError(ErrorKind::EIniFileException,
                Text("In ").AddUserBytes(path).AddWords(" kann nicht geschrieben werden")),
      "chapmark", kFile);
  EXPECT_EQ(kMaxErrorReportLength, report.size());
  const std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(3u, lines.size()) << report;
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("In /home/d+\\.\\.\\.d+/movie_dvdlab\\.wbp "
                                                    "kann nicht geschrieben werden\\.")))
      << lines[1];
}

TEST_F(LongErrorReportTest, CutsNoUtf8SequenceApart) {
  // Every second byte continues a sequence; wherever the cut falls, it moves to a start.
  std::string letters;
  for (int count = 0; count < 1500; ++count) {
    letters += "\xC3\x9C";
  }
  const auto isContinuation = [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
  };
  for (const std::string& field : {letters, "x" + letters}) {
    const std::string report = ConvertReport(field, "chapmark");
    EXPECT_LE(report.size(), kMaxErrorReportLength);
    EXPECT_GE(report.size(), kMaxErrorReportLength - 2);
    // The user's bytes keep their length on the console, so the places of the mark and of the
    // closing quote tell how much of the field's start and end the message shows.
    const std::string message = Lines(report).at(1);
    const std::size_t mark = message.find(kCutMark);
    ASSERT_NE(std::string::npos, mark) << message;
    const std::size_t head = mark - 1;
    const std::size_t tail = message.rfind('\'') - mark - kCutMark.size();
    ASSERT_GT(tail, 0u);
    EXPECT_EQ(Shown(Text("'")
                        .AddUserBytes(field.substr(0, head))
                        .AddWords(kCutMark)
                        .AddUserBytes(field.substr(field.size() - tail))
                        .AddWords("' ist kein g\xFCltiger Integerwert.")),
              message);
    EXPECT_FALSE(isContinuation(field[head]));
    EXPECT_FALSE(isContinuation(field[field.size() - tail]));
  }
}

TEST_F(LongErrorReportTest, ALongModuleNameSharesTheRoomWithTheField) {
  const std::string field(2000, 'f');
  // A name shorter than the share of each stays whole; two long ones are cut to one length.
  const std::string shortName(300, 'm');
  const std::string kept = ConvertReport(field, shortName);
  EXPECT_EQ(kMaxErrorReportLength, kept.size());
  EXPECT_NE(std::string::npos, Lines(kept).at(0).find(" in Modul " + shortName + " bei "));
  EXPECT_NE(std::string::npos, Lines(kept).at(1).find(kCutMark));

  const std::string longName(2000, 'm');
  const std::string cut = ConvertReport(field, longName);
  EXPECT_EQ(kMaxErrorReportLength, cut.size());
  const std::vector<std::string> lines = Lines(cut);
  ASSERT_EQ(3u, lines.size());
  const std::regex name(" in Modul (m+)\\.\\.\\.(m+) bei ");
  const std::regex quoted("'(f+)\\.\\.\\.(f+)'");
  std::smatch nameParts;
  std::smatch fieldParts;
  ASSERT_TRUE(std::regex_search(lines[0], nameParts, name)) << lines[0];
  ASSERT_TRUE(std::regex_search(lines[1], fieldParts, quoted)) << lines[1];
  const auto shownLength = [](const std::smatch& parts) {
    return parts.length(1) + parts.length(2);
  };
  EXPECT_LE(std::abs(shownLength(nameParts) - shownLength(fieldParts)), 1);
}

#ifndef _WIN32
// How many bytes at the start (or the end, `fromEnd`) of `bytes` a terminal shows as `shown`;
// nothing when no number of them is shown so.
std::optional<std::size_t> CountShownAs(std::string_view bytes, std::string_view shown,
                                        bool fromEnd) {
  for (std::size_t count = 0; count <= bytes.size(); ++count) {
    const std::string_view part =
        fromEnd ? bytes.substr(bytes.size() - count) : bytes.substr(0, count);
    const std::string form =
        platform::ConsoleBytes(part, console::TextOrigin::kUser, kOem, console::Device::kTerminal);
    if (form == shown) {
      return count;
    }
    if (form.size() > shown.size()) {
      break;
    }
  }
  return std::nullopt;
}
#endif

// The limit is about what is written: a terminal gets a control byte as four bytes, and the
// report counts them so, cutting between whole escapes and whole UTF-8 sequences.
TEST_F(LongErrorReportTest, OnATerminalTheLimitCountsEachEscapeAsWritten) {
  const auto repeated = [](std::string_view unit, std::size_t count) {
    std::string bytes;
    for (std::size_t index = 0; index < count; ++index) {
      bytes += unit;
    }
    return bytes;
  };
  // The first fits into a report to a file whole.
  for (const std::string& field :
       {repeated("\x1B", 300), repeated("a\x1B", 600), repeated("\xC3\x9C\x01", 500),
        "x" + repeated("\x7F\xC3\x9C", 500)}) {
    const std::string report = ConvertReport(field, "chapmark", console::Device::kTerminal);
#ifdef _WIN32
    EXPECT_EQ(ConvertReport(field, "chapmark"), report);
#else
    EXPECT_LE(report.size(), kMaxErrorReportLength);
    EXPECT_GE(report.size(), kMaxErrorReportLength - 6);
    const std::string message = Lines(report).at(1);
    const std::string end = Shown(Text("' ist kein g\xFCltiger Integerwert."));
    ASSERT_TRUE(message.starts_with('\'') && message.ends_with(end)) << message;
    const std::string shown = message.substr(1, message.size() - 1 - end.size());
    const std::size_t mark = shown.find(kCutMark);
    ASSERT_NE(std::string::npos, mark) << shown;
    const std::optional<std::size_t> head = CountShownAs(field, shown.substr(0, mark), false);
    const std::optional<std::size_t> tail =
        CountShownAs(field, shown.substr(mark + kCutMark.size()), true);
    ASSERT_TRUE(head && tail) << shown;
    EXPECT_GT(*head, 0u);
    EXPECT_GT(*tail, 0u);
    EXPECT_NE(0x80, static_cast<unsigned char>(field[*head]) & 0xC0);
    EXPECT_NE(0x80, static_cast<unsigned char>(field[field.size() - *tail]) & 0xC0);
#endif
  }
  EXPECT_EQ(std::string::npos, ConvertReport(repeated("\x1B", 300), "chapmark").find(kCutMark));
}

}  // namespace
}  // namespace chapmark
