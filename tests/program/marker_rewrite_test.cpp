// The one-pass rewrite of a project's marker keys against the document that makes them key by
// key: whenever the rewrite does not give up, its bytes are the document's, whatever the pieces
// the project comes in, and it reports a change just when one of the document's deletions and
// writes does, so always when the bytes differ from the project's.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"
#include "ini/ini_line.h"
#include "ini/section_rewriter.h"
#include "program/conversion_input.h"
#include "program/marker_keys.h"
#include "program/marker_section_editor.h"

namespace chapmark {
namespace {

using std::string_literals::operator""s;

// 2048 fill the deleted keys exactly; 2049 and 2400 reach keys 256 to 299.
constexpr std::size_t kPositionCounts[] = {0, 1, 3, 8, 9, 17, 2048, 2049, 2400};
// As a step this size also ends the loop in `RewriteInPieces` after one round: 0 plus the maximum
// is at or past the end of the project, and `substr` cuts the count down to the bytes there are.
constexpr std::size_t kOnePiece = std::numeric_limits<std::size_t>::max();
// Sizes 1 and 2 cut the three bytes of a byte order mark, and size 1 parts the CR from the LF of
// each CRLF, so whatever the rewriter has to remember from one piece to the next is put to the
// test.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 7, 64, kOnePiece};

std::string InPieces(std::size_t pieceSize) {
  return pieceSize == kOnePiece ? "in one piece" : "in pieces of " + std::to_string(pieceSize);
}

// Positions that differ from key to key, so a key written in the wrong place shows.
std::vector<std::uint32_t> Positions(std::size_t count) {
  std::vector<std::uint32_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Three positions come to 0, 31201 and 62402, the numbers that a project of the
    // `AlreadyWritten` cases spells out. The largest of 2400 is 2399 * 31201 = 74851199, well
    // within 32 bits, so none wraps round to the value of another.
    positions[i] = static_cast<std::uint32_t>(i) * 31201;
  }
  return positions;
}

// What one run of the rewriter gave. Once `gaveUp` is set, the tests compare neither `bytes` nor
// `changed` with the document's.
struct Rewritten {
  std::string bytes;
  bool gaveUp = false;
  bool changed = false;
};

// Each piece is a view into `project`, so nothing is copied on the way in. An empty project never
// reaches `Take`: for it `Finish` alone has to bring about the right result.
Rewritten RewriteInPieces(std::string_view project, const MarkerKeys& keys, std::size_t pieceSize) {
  Rewritten result;
  MarkerSectionEditor editor(keys);
  // The callback appends to `result` through a reference, and the rewriter works with `editor`;
  // both are declared before the rewriter so that they are there for as long as it is.
  ini::SectionRewriter rewriter(kRulerSection, editor,
                                [&result](std::string_view piece) { result.bytes += piece; });
  for (std::size_t at = 0; at < project.size(); at += pieceSize) {
    rewriter.Take(project.substr(at, pieceSize));
  }
  // The flags are read only after this call, since a last line without a break is known to be
  // complete only when the input ends. Such a line can still settle the outcome, as the second
  // `MarkerPosition7` does in `DeletedKeyTwiceInTheLastLineGivesUp`.
  rewriter.Finish();
  result.gaveUp = rewriter.GaveUp();
  result.changed = rewriter.Changed();
  return result;
}

// Hands the edits of `WriteMarkerKeys` to a document and notes whether any reported a change.
struct EditedDocument {
  ini::IniDocument document;
  bool changed = false;

  // `WriteMarkerKeys` takes this type although it shares no base class with the document, so the
  // names and parameters of both methods have to fit the calls made there.
  void DeleteKey(std::string_view section, std::string_view key) {
    // The deletion stands to the left of `||` on purpose: the other way round, the first reported
    // change would short-circuit the expression and skip the deletions after it.
    changed = document.DeleteKey(section, key) || changed;
  }
  void WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The order matters here as in `DeleteKey`. Both methods share one flag that, once true, stays
    // true, so a later edit that changes nothing cannot hide an earlier one.
    changed = document.WriteString(section, key, value) || changed;
  }
};

struct Written {
  std::string bytes;
  bool changed = false;
};

// Makes the expected result by applying the edits one at a time to a document holding the whole
// project. `changed` starts out false and stays so if no edit reports a change.
Written WrittenByDocument(const std::string& project, const MarkerKeys& keys) {
  EditedDocument edited{ini::IniDocument(project)};
  WriteMarkerKeys(edited, keys);
  return {edited.document.Serialize(), edited.changed};
}

// Checks a rewrite that must not give up against what the document wrote.
void ExpectSameAsDocument(const Written& expected, const std::string& project,
                          const Rewritten& rewritten) {
  // A fatal failure leaves only this helper, not the test that called it, so the remaining piece
  // sizes are still tried. It also spares the comparisons below, which mean nothing after giving
  // up.
  ASSERT_FALSE(rewritten.gaveUp);
  EXPECT_EQ(expected.bytes, rewritten.bytes);
  EXPECT_EQ(expected.changed, rewritten.changed);
  // This holds in one direction only: different bytes demand a reported change, while a reported
  // change may go with equal bytes, as when a key is deleted and written back in place.
  EXPECT_TRUE(rewritten.changed || rewritten.bytes == project) << "a change of bytes is missed";
}

struct ProjectCase {
  // `CaseName` makes this part of the test's name, so it may hold only letters, digits and
  // underscores and must be unique within its group of cases.
  const char* name;
  // A string with a length of its own rather than a C string, since a project may contain NUL
  // bytes, as in `NulEndsTheName`.
  std::string bytes;
  // Applies to the project under every position count and piece size alike; a row cannot say that
  // the rewrite gives up for some of them only.
  bool givesUp = false;
  friend void PrintTo(const ProjectCase& row, std::ostream* out) { *out << row.name; }
};

class MarkerRewriteTest : public testing::TestWithParam<ProjectCase> {};

// Each project goes through nine position counts and six piece sizes, 54 rewrites in all. The
// document's result depends on the count but not on the pieces, so it is made once per count.
TEST_P(MarkerRewriteTest, WritesTheDocumentsBytesOrGivesUp) {
  const std::string& project = GetParam().bytes;
  for (const std::size_t positionCount : kPositionCounts) {
    const MarkerKeys keys(Positions(positionCount));
    const Written expected = WrittenByDocument(project, keys);
    for (const std::size_t pieceSize : kPieceSizes) {
      SCOPED_TRACE(std::to_string(positionCount) + " positions, " + InPieces(pieceSize));
      const Rewritten rewritten = RewriteInPieces(project, keys, pieceSize);
      if (GetParam().givesUp) {
        EXPECT_TRUE(rewritten.gaveUp);
      } else {
        ExpectSameAsDocument(expected, project, rewritten);
      }
    }
  }
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// A CR at the end of a piece may be a whole break or the first half of a CRLF, which only the next
// byte or the end of the input can tell. The `LastLine` rows end without any break, so their final
// line is complete only at `Finish`. Where new keys have to be added, these rows also compare
// which break the added lines get.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, MarkerRewriteTest,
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

// The first bytes may belong to a byte order mark, which has to be told from the first line even
// when it arrives in parts. `HalfAByteOrderMark` begins like a mark and departs from it at the
// third byte, where `[` stands.
INSTANTIATE_TEST_SUITE_P(
    FileStarts, MarkerRewriteTest,
    testing::Values(ProjectCase{"EmptyFile", ""},
                    ProjectCase{"OnlyByteOrderMark", std::string(ini::kUtf8ByteOrderMark)},
                    ProjectCase{"ByteOrderMarkThenRuler", std::string(ini::kUtf8ByteOrderMark) +
                                                              "[Ruler]\r\nMarkerPosition0=5 \r\n"},
                    ProjectCase{"ByteOrderMarkThenBreak",
                                std::string(ini::kUtf8ByteOrderMark) + "\n[Ruler]\n"},
                    ProjectCase{"ByteOrderMarkThenCr", std::string(ini::kUtf8ByteOrderMark) + "\r"},
                    ProjectCase{"ByteOrderMarkThenOtherSection",
                                std::string(ini::kUtf8ByteOrderMark) + "[View]\r\nX=1\r\n"},
                    ProjectCase{"HalfAByteOrderMark", "\xEF\xBB[Ruler]\r\nMarkerNo=1\r\n"}),
    CaseName<ProjectCase>);

// Only the first `[Ruler]` counts. `LaterSecondRulerLeftAlone` and `MarkerKeysBeforeAnySection`
// hold `MarkerPosition0` twice outside it and must not give up, whereas the same pair inside it
// does so in the `Duplicates` cases. Where there is no such section, the bytes must still match
// what the document makes of the project.
INSTANTIATE_TEST_SUITE_P(
    Sections, MarkerRewriteTest,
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

// Blank lines, comments and lines without an equals sign decide where added keys go. The unchanged
// project with three positions shows the rule for blanks: the key comes after the last line that
// is not blank, ahead of the empty line before `[View]`.
INSTANTIATE_TEST_SUITE_P(
    BlanksAndOtherLines, MarkerRewriteTest,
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

// The rewrite must take a line for a marker key just when the document would find it under that
// name. Reading the digits as a number is not enough: `MarkerPosition01` has the value of key 1
// but another spelling, and 4294967296 is 2 to the 32nd, which would wrap to key 0 in 32 bits. The
// row with NUL bytes needs the `s` suffix, without which the string would end at the first of
// them.
INSTANTIATE_TEST_SUITE_P(
    KeyNames, MarkerRewriteTest,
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

// With no positions a count line of 0 is already right and calls for no edit, so deleted lines
// alone must make the rewrite report a change. Key 255 is the last of the deleted keys.
INSTANTIATE_TEST_SUITE_P(
    Removals, MarkerRewriteTest,
    testing::Values(ProjectCase{"RemovalsAlone",
                                "[Ruler]\r\nMarkerNo=0\r\nMarkerPosition5=1 \r\n"
                                "MarkerPosition255=2 \r\n"},
                    ProjectCase{"RemovalBetweenBlanks",
                                "[Ruler]\r\nZoom=4\r\n\r\nMarkerPosition0=1 \r\n\r\n"
                                "MarkerNo=0\r\n\r\n"},
                    ProjectCase{"RemovalOfTheFirstLineAfterTheHeader",
                                "[Ruler]\nMarkerPosition0=1 \nMarkerNo=0\n"}),
    CaseName<ProjectCase>);

// Keys from 256 on are not deleted, only overwritten when the positions reach them. At eight
// positions a key, 2048 end with key 255, 2049 touch key 256 and 2400 end with key 299, so keys
// 300 and 1000 keep their lines under all the counts.
INSTANTIATE_TEST_SUITE_P(
    KeysAbove255, MarkerRewriteTest,
    testing::Values(ProjectCase{"SomeReachedSomeNot",
                                "[Ruler]\r\nMarkerPosition256=1 \r\nZoom=4\r\nMarkerPosition299=2 "
                                "\r\nMarkerPosition300=3 \r\nMarkerPosition1000=4 \r\n"},
                    ProjectCase{"BeforeTheDeletedKeys",
                                "[Ruler]\r\nMarkerPosition258=1 \r\nMarkerPosition0=2 \r\n"
                                "MarkerNo=9\r\nMarkerPosition1=3 \r\n"}),
    CaseName<ProjectCase>);

// The document finds a second line of a deleted key once the first is gone: whatever the
// positions, only it can tell that line's fate.
INSTANTIATE_TEST_SUITE_P(
    Duplicates, MarkerRewriteTest,
    testing::Values(
        ProjectCase{"DeletedKeyTwiceGivesUp",
                    "[Ruler]\r\nMarkerPosition0=1 \r\nMarkerPosition0=2 \r\n", true},
        ProjectCase{"DeletedKeyTwiceSpelledOtherwiseGivesUp",
                    "[Ruler]\r\nMarkerPosition255=1 \r\nZoom=4\r\n markerposition255 = 2\r\n",
                    true},
        ProjectCase{"DeletedKeyTwiceInTheLastLineGivesUp",
                    "[Ruler]\r\nMarkerPosition7=1 \r\nMarkerPosition7=2 ", true},
        ProjectCase{"KeyAbove255Twice",
                    "[Ruler]\r\nMarkerPosition300=1 \r\nMarkerPosition257=2 \r\n"
                    "MarkerPosition300=3 \r\nMarkerPosition257=4 \r\n"},
        ProjectCase{"MarkerCountTwice", "[Ruler]\r\nMarkerNo=1\r\nZoom=4\r\nmarkerno=2\r\n"},
        ProjectCase{"OtherKeyTwice", "[Ruler]\r\nZoom=1\r\nMarkerPosition0=1 \r\nZoom=2\r\n"}),
    CaseName<ProjectCase>);

// A project converted again from the same list comes out as it was; the rewrite reports a
// change when the document's edits do, as when a key is deleted and added where it stood.
struct UnchangedCase {
  const char* name;
  std::string bytes;
  // Must match the project's text: the bytes have to hold just what `Positions` gives for this
  // count.
  std::size_t positionCount = 0;
  // Whether the document reports a change although its bytes come out equal.
  bool edited = false;
  friend void PrintTo(const UnchangedCase& row, std::ostream* out) { *out << row.name; }
};

class MarkerRewriteUnchangedTest : public testing::TestWithParam<UnchangedCase> {};

TEST_P(MarkerRewriteUnchangedTest, GivesTheProjectBackAndReportsTheDocumentsEdits) {
  const MarkerKeys keys(Positions(GetParam().positionCount));
  const Written expected = WrittenByDocument(GetParam().bytes, keys);
  // Checks the row itself before the rewriter: if the document altered these bytes, the case would
  // no longer be about an unchanged project. Being fatal, it stops the test there.
  ASSERT_EQ(GetParam().bytes, expected.bytes) << "the document changes the project";
  ASSERT_EQ(GetParam().edited, expected.changed);
  for (const std::size_t pieceSize : kPieceSizes) {
    SCOPED_TRACE(InPieces(pieceSize));
    ExpectSameAsDocument(expected, GetParam().bytes,
                         RewriteInPieces(GetParam().bytes, keys, pieceSize));
  }
}

// In the last row key 0 is deleted and then written with the same three positions at the same
// place, so two real edits leave equal bytes and `edited` is true. The first two rows need no edit
// at all: the count is already 0, and key 256 lies beyond the deleted ones.
INSTANTIATE_TEST_SUITE_P(
    AlreadyWritten, MarkerRewriteUnchangedTest,
    testing::Values(
        UnchangedCase{"CountOfNoPositions", "[Ruler]\r\nZoom=4\r\nMarkerNo=0\r\n", 0, false},
        UnchangedCase{"HighKeyKeptWithoutPositions", "[Ruler]\nMarkerNo=0\nMarkerPosition256=5 \n",
                      0, false},
        UnchangedCase{"KeyDeletedAndAddedWhereItStood",
                      "[Ruler]\r\nZoom=4\r\nMarkerNo=3\r\nMarkerPosition0=0 31201 62402 \r\n"
                      "\r\n[View]\r\n",
                      3, true}),
    CaseName<UnchangedCase>);

}  // namespace
}  // namespace chapmark
