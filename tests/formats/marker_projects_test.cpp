// The marker keys of the reverse conversion made in projects of every shape: for each project
// and count of positions, the document must give exactly the bytes of its golden file.
//
// A golden file holds one project's results, for each count a line "<count> positions, <size>
// bytes", that many bytes and a line feed. A run of marker keys that hold their own positions is
// written there short, as a line "<MarkerPosition<first> to <last>>" with the line break each of
// its lines has, so that the hundreds of keys of the large counts do not bury the lines around
// them. The files were written once, from the document and the conversion's edits as they stood
// before, and are never made again from the code they check. Only the results of the long lists
// (2048 positions and more) in projects with marker keys past 255 were written anew, and read
// line by line, when such a list came to remove those keys: left in, they were read back as
// markers.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {
namespace {

using std::string_literals::operator""s;

// 2048 fill the deleted keys exactly; 2049 and 2400 reach keys 256 to 299.
constexpr std::size_t kPositionCounts[] = {0, 1, 3, 8, 9, 17, 2048, 2049, 2400};
constexpr std::size_t kPositionsPerKey = 8;

// Positions that differ from key to key, so a key written in the wrong place shows.
std::vector<Position> Positions(std::size_t count) {
  std::vector<Position> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = static_cast<Position>(i) * 31201;
  }
  return positions;
}

// The line of marker key `number`: its positions in decimal, each followed by a blank.
std::string MarkerKeyLine(const std::vector<Position>& positions, std::size_t number) {
  std::string line = "MarkerPosition" + std::to_string(number) + "=";
  for (std::size_t at = number * kPositionsPerKey;
       at < positions.size() && at < (number + 1) * kPositionsPerKey; ++at) {
    line += std::to_string(positions[at]) + " ";
  }
  return line;
}

// `golden` with each short run of marker keys written out for `positions`.
std::string ExpandMarkerRuns(const std::string& golden, const std::vector<Position>& positions) {
  static const std::regex kRun("<MarkerPosition([0-9]+) to ([0-9]+)>(\r\n|\r|\n)");
  std::string expanded;
  auto rest = golden.begin();
  for (std::sregex_iterator run(golden.begin(), golden.end(), kRun), end; run != end; ++run) {
    const std::smatch& match = *run;
    expanded.append(rest, match[0].first);
    const std::size_t last = std::stoul(match[2].str());
    for (std::size_t number = std::stoul(match[1].str()); number <= last; ++number) {
      expanded += MarkerKeyLine(positions, number) + match[3].str();
    }
    rest = match[0].second;
  }
  return expanded.append(rest, golden.end());
}

// The expected bytes of project `name` by count of positions.
std::map<std::size_t, std::string> ReadGolden(const std::string& name) {
  std::ifstream file(CHAPMARK_TEST_DATA_DIR "/formats/marker_projects/" + name + ".golden",
                     std::ios::binary);
  std::map<std::size_t, std::string> golden;
  for (std::string header; std::getline(file, header);) {
    std::istringstream fields(header);
    std::size_t count = 0;
    std::size_t size = 0;
    std::string positionsWord;
    std::string bytesWord;
    fields >> count >> positionsWord >> size >> bytesWord;
    EXPECT_TRUE(positionsWord == "positions," && bytesWord == "bytes") << name << ": " << header;
    std::string bytes(size, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    EXPECT_EQ('\n', file.get()) << name << ": the bytes for " << count << " positions end early";
    golden.emplace(count, ExpandMarkerRuns(bytes, Positions(count)));
  }
  return golden;
}

struct ProjectCase {
  const char* name;
  std::string bytes;
  friend void PrintTo(const ProjectCase& row, std::ostream* out) { *out << row.name; }
};

class MarkerProjectsTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(MarkerProjectsTest, GivesTheGoldenBytesForEachCountOfPositions) {
  const std::map<std::size_t, std::string> golden = ReadGolden(GetParam().name);
  ASSERT_EQ(std::size(kPositionCounts), golden.size()) << "results in the golden file";
  for (const std::size_t count : kPositionCounts) {
    SCOPED_TRACE(std::to_string(count) + " positions");
    ini::IniDocument project(GetParam().bytes);
    WriteMarkerKeys(project, Positions(count));
    ASSERT_EQ(1u, golden.count(count));
    EXPECT_EQ(golden.at(count), project.Serialize());
  }
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"Lf",
                    "[Project]\nName=a\n[Ruler]\nZoom=4\nMarkerNo=3\nMarkerPosition0=1 2 \n"
                    "MarkerPosition1=3 \n[View]\nX=1\n"},
        ProjectCase{"CrLf",
                    "[Project]\r\nName=a\r\n[Ruler]\r\nZoom=4\r\nMarkerNo=3\r\n"
                    "MarkerPosition0=1 2 \r\nMarkerPosition1=3 \r\n[View]\r\nX=1\r\n"},
        ProjectCase{"CrOnly",
                    "[Project]\rName=a\r[Ruler]\rZoom=4\rMarkerNo=3\rMarkerPosition0=1 2 \r"
                    "MarkerPosition1=3 \r[View]\rX=1\r"},
        ProjectCase{"NewLinesEndLikeTheFirst", "[Ruler]\nZoom=4\r\nMarkerPosition0=1 \r[View]\r\n"},
        ProjectCase{"CrBeforeCrLfMakesAnEmptyLine", "[Ruler]\r\r\nZoom=4\r\r\nMarkerNo=1\r\r\n"},
        ProjectCase{"LfBeforeCrMakesAnEmptyLine", "[Ruler]\n\rZoom=4\n\rMarkerPosition0=1 \n\r"},
        ProjectCase{"OnlyTheHeaderWithoutBreak", "[Ruler]"},
        ProjectCase{"LastLineMarkerKeyWithoutBreak", "[Ruler]\r\nZoom=4\r\nMarkerPosition0=1 2 "},
        ProjectCase{"LastLineMarkerCountWithoutBreak", "[Ruler]\r\nZoom=4\r\nMarkerNo=7"},
        ProjectCase{"LastLineHighMarkerKeyWithoutBreak", "[Ruler]\r\nMarkerPosition299=1 "},
        ProjectCase{"LastLineOtherKeyWithoutBreak", "[Ruler]\r\nMarkerPosition0=1 \r\nZoom=4"},
        ProjectCase{"LastLineBlankWithoutBreak", "[Ruler]\r\nZoom=4\r\n\r\n \t"},
        ProjectCase{"LastLineOfAnotherSectionWithoutBreak", "[Ruler]\nZoom=4\n[View]\nX=1"},
        ProjectCase{"LastLineWithoutBreakAndNoRuler", "[View]\nX=1"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    FileStarts, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"EmptyFile", ""},
        ProjectCase{"OnlyByteOrderMark", std::string(ownUtils::kUtf8ByteOrderMark)},
        ProjectCase{"ByteOrderMarkThenRuler", std::string(ownUtils::kUtf8ByteOrderMark) +
                                                  "[Ruler]\r\nMarkerPosition0=5 \r\n"},
        ProjectCase{"ByteOrderMarkThenBreak",
                    std::string(ownUtils::kUtf8ByteOrderMark) + "\n[Ruler]\n"},
        ProjectCase{"ByteOrderMarkThenCr", std::string(ownUtils::kUtf8ByteOrderMark) + "\r"},
        ProjectCase{"ByteOrderMarkThenOtherSection",
                    std::string(ownUtils::kUtf8ByteOrderMark) + "[View]\r\nX=1\r\n"},
        ProjectCase{"HalfAByteOrderMark", "\xEF\xBB[Ruler]\r\nMarkerNo=1\r\n"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    Sections, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"NoRuler", "[Project]\r\nName=a\r\n[View]\r\nX=1\r\n"},
        ProjectCase{"RulerFirst", "[Ruler]\r\nMarkerPosition0=1 \r\n[View]\r\nX=1\r\n"},
        ProjectCase{"RulerLast", "[View]\r\nX=1\r\n[Ruler]\r\nZoom=4\r\nMarkerPosition0=1 \r\n"},
        ProjectCase{"RulerWithoutKeys", "[Ruler]\r\n[View]\r\nX=1\r\n"},
        ProjectCase{"HeaderIndentedAndSpaced", "  [ Ruler ] junk\r\nMarkerPosition0=1 \r\n"},
        ProjectCase{"HeaderWithoutClosingBracket", "[Ruler\r\nMarkerPosition0=1 \r\n"},
        ProjectCase{"LaterSecondRulerLeftAlone",
                    "[Ruler]\r\nZoom=4\r\n[View]\r\nX=1\r\n[ruler]\r\nMarkerNo=9\r\n"
                    "MarkerPosition0=1 \r\nMarkerPosition0=2 \r\n"},
        ProjectCase{"SecondRulerRightAfterTheFirst",
                    "[Ruler]\r\nMarkerPosition0=1 \r\n[Ruler]\r\nMarkerPosition0=2 \r\n"},
        ProjectCase{"MarkerKeysBeforeAnySection",
                    "MarkerNo=4\r\nMarkerPosition0=1 \r\nMarkerPosition0=2 \r\n[Ruler]\r\n"
                    "Zoom=4\r\n"},
        ProjectCase{"MarkerKeysInAnotherSection",
                    "[View]\r\nMarkerNo=4\r\nMarkerPosition0=1 \r\n[Ruler]\r\nZoom=4\r\n"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    BlanksAndOtherLines, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"BlanksAroundMarkers",
                    "[Ruler]\r\n\r\nZoom=4\r\n  \r\nMarkerPosition0=1 \r\n\t\r\n"
                    "MarkerPosition1=2 \r\n\r\n[View]\r\n"},
        ProjectCase{"BlanksBetweenMarkersAndNextSection",
                    "[Ruler]\r\nZoom=4\r\nMarkerPosition0=1 \r\n \r\n\r\n[View]\r\nX=1\r\n"},
        ProjectCase{"BlanksAtTheEndOfTheFile",
                    "[Ruler]\r\nMarkerPosition0=1 \r\nZoom=4\r\n\r\n\t \r\n"},
        ProjectCase{"BlanksRightAfterTheHeader", "[Ruler]\n\n \nMarkerPosition0=1 \n\n"},
        ProjectCase{"EndOfTextByteIsBlank", "[Ruler]\nZoom=4\n\x1A\n \x1A \n[View]\n"},
        ProjectCase{"CommentLastInSection",
                    "[Ruler]\r\nMarkerPosition0=1 \r\n; markers end here\r\n\r\n[View]\r\n"},
        ProjectCase{"OtherLineLastInSection",
                    "[Ruler]\r\nMarkerPosition0=1 \r\nno equals sign\r\n[View]\r\n"},
        ProjectCase{"OtherLineLastInFileWithoutBreak",
                    "[Ruler]\r\nMarkerPosition0=1 \r\nno equals sign"},
        ProjectCase{"CommentedMarkerKeysStay",
                    "[Ruler]\r\n;MarkerPosition0=1 \r\n ; MarkerNo=3\r\n"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    KeyNames, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"LowerCase",
                    "[ruler]\r\nmarkerno=1\r\nmarkerposition0=1 \r\nmarkerposition260=9 \r\n"},
        ProjectCase{"UpperCase",
                    "[RULER]\r\nMARKERNO=1\r\nMARKERPOSITION1=1 \r\nMARKERPOSITION257=1 \r\n"},
        ProjectCase{"IndentedAndBlanksAroundEquals",
                    "[Ruler]\r\n  MarkerNo = 1\r\n\tMarkerPosition0 =1 \r\n MarkerPosition256= 5 "
                    "\r\n  Zoom = 4\r\n"},
        ProjectCase{"LeadingZeros",
                    "[Ruler]\r\nMarkerPosition01=1 \r\nMarkerPosition00=2 \r\n"
                    "MarkerPosition0256=3 \r\n"},
        ProjectCase{"Signs", "[Ruler]\r\nMarkerPosition-1=1 \r\nMarkerPosition+1=2 \r\n"},
        ProjectCase{"BlankInsideName",
                    "[Ruler]\r\nMarkerPosition 1=1 \r\nMarker Position2=2 \r\nMarkerNo 1=3\r\n"},
        ProjectCase{"HugeNumbers",
                    "[Ruler]\r\nMarkerPosition99999999999999999999=1 \r\n"
                    "MarkerPosition4294967296=2 \r\nMarkerPosition2147483648=3 \r\n"},
        ProjectCase{"PrefixAloneOrWithMore",
                    "[Ruler]\r\nMarkerPosition=1 \r\nMarkerPosition1x=2 \r\nMarkerPositions1=3 "
                    "\r\nXMarkerNo=4\r\n"},
        ProjectCase{"NulEndsTheName",
                    "[Ruler]\r\nMarkerPosition1\0junk=2 \r\nMarkerNo\0=4\r\nZoom=4\r\n"s},
        ProjectCase{"EmptyName", "[Ruler]\r\n=1\r\nMarkerPosition0=1 \r\n"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    Removals, MarkerProjectsTest,
    testing::Values(ProjectCase{"RemovalsAlone",
                                "[Ruler]\r\nMarkerNo=0\r\nMarkerPosition5=1 \r\n"
                                "MarkerPosition255=2 \r\n"},
                    ProjectCase{"RemovalBetweenBlanks",
                                "[Ruler]\r\nZoom=4\r\n\r\nMarkerPosition0=1 \r\n\r\n"
                                "MarkerNo=0\r\n\r\n"},
                    ProjectCase{"RemovalOfTheFirstLineAfterTheHeader",
                                "[Ruler]\nMarkerPosition0=1 \nMarkerNo=0\n"}),
    CaseName<ProjectCase>);

INSTANTIATE_TEST_SUITE_P(
    KeysAbove255, MarkerProjectsTest,
    testing::Values(ProjectCase{"SomeReachedSomeNot",
                                "[Ruler]\r\nMarkerPosition256=1 \r\nZoom=4\r\nMarkerPosition299=2 "
                                "\r\nMarkerPosition300=3 \r\nMarkerPosition1000=4 \r\n"},
                    ProjectCase{"BeforeTheDeletedKeys",
                                "[Ruler]\r\nMarkerPosition258=1 \r\nMarkerPosition0=2 \r\n"
                                "MarkerNo=9\r\nMarkerPosition1=3 \r\n"}),
    CaseName<ProjectCase>);

// Each key is deleted once, so the second line of a deleted key is the one its write finds.
INSTANTIATE_TEST_SUITE_P(
    Duplicates, MarkerProjectsTest,
    testing::Values(
        ProjectCase{"DeletedKeyTwice", "[Ruler]\r\nMarkerPosition0=1 \r\nMarkerPosition0=2 \r\n"},
        ProjectCase{"DeletedKeyTwiceSpelledOtherwise",
                    "[Ruler]\r\nMarkerPosition255=1 \r\nZoom=4\r\n markerposition255 = 2\r\n"},
        ProjectCase{"DeletedKeyTwiceInTheLastLine",
                    "[Ruler]\r\nMarkerPosition7=1 \r\nMarkerPosition7=2 "},
        ProjectCase{"KeyAbove255Twice",
                    "[Ruler]\r\nMarkerPosition300=1 \r\nMarkerPosition257=2 \r\n"
                    "MarkerPosition300=3 \r\nMarkerPosition257=4 \r\n"},
        ProjectCase{"MarkerCountTwice", "[Ruler]\r\nMarkerNo=1\r\nZoom=4\r\nmarkerno=2\r\n"},
        ProjectCase{"OtherKeyTwice", "[Ruler]\r\nZoom=1\r\nMarkerPosition0=1 \r\nZoom=2\r\n"}),
    CaseName<ProjectCase>);

// A project converted again from the same list comes out as it was, even where a key is
// deleted and then added where it stood.
struct UnchangedCase {
  const char* name;
  std::string bytes;
  std::size_t positionCount = 0;
  friend void PrintTo(const UnchangedCase& row, std::ostream* out) { *out << row.name; }
};

class MarkerProjectsUnchangedTest : public testing::TestWithParam<UnchangedCase> {};

TEST_P(MarkerProjectsUnchangedTest, GivesTheProjectBack) {
  ini::IniDocument project(GetParam().bytes);
  WriteMarkerKeys(project, Positions(GetParam().positionCount));
  EXPECT_EQ(GetParam().bytes, project.Serialize());
}

INSTANTIATE_TEST_SUITE_P(
    AlreadyWritten, MarkerProjectsUnchangedTest,
    testing::Values(UnchangedCase{"CountOfNoPositions", "[Ruler]\r\nZoom=4\r\nMarkerNo=0\r\n", 0},
                    UnchangedCase{"HighKeyKeptWithoutPositions",
                                  "[Ruler]\nMarkerNo=0\nMarkerPosition256=5 \n", 0},
                    UnchangedCase{
                        "KeyDeletedAndAddedWhereItStood",
                        "[Ruler]\r\nZoom=4\r\nMarkerNo=3\r\nMarkerPosition0=0 31201 62402 \r\n"
                        "\r\n[View]\r\n",
                        3}),
    CaseName<UnchangedCase>);

}  // namespace
}  // namespace chapmark::formats
