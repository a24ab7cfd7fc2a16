/*
 * Checks the bytes an IniDocument gives back: after a load alone, after rewriting, adding or
 * deleting keys, after a move and after a refused write. Most tests take rows of a starting file,
 * an edit or a list of them, and the result wanted. Serialize() is compared as a whole, so a stray
 * change to a neighbouring line fails too. Names match without regard to case, and an edit goes to
 * the first match in the first section of the name.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/ini_document.h"

namespace chapmark::ini {
namespace {

using namespace std::string_literals;

class RoundTripTest : public testing::TestWithParam<std::string> {};

// The look-up runs before Serialize() to show that a read leaves the bytes alone. No row holds a
// key `Missing`, so the default "*" must come back even from an empty or malformed file.
TEST_P(RoundTripTest, GivesBackTheBytesOfAnUntouchedFile) {
  const IniDocument document(GetParam());
  EXPECT_EQ("*", document.ReadString("Ruler", "Missing", "*"));
  EXPECT_EQ(GetParam(), document.Serialize());
}

// Mixed breaks, stray blanks and lines that are no key must all survive as they are. The suffix
// `s` matters in the last row: a plain literal turned into a std::string would end at its first
// NUL, right after `A=1`.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    testing::Values(""s, "\xEF\xBB\xBF"s, "\n"s, "\r"s, "\r\n"s, "\n\r"s, "x"s,
                    "[Ruler]\r\nMarkerPosition0=1200 2400 \r\nMarkerNo=2\r\n"s,
                    "[Ruler]\nMarkerNo = 2\n"s, "[Ruler]\rA=1\rB=2"s,
                    "\xEF\xBB\xBF[Ruler]\r\nA=1\nB=2\rC=3\r\n\n\r\r\n"s,
                    "; before\r\njunk\r\n=\r\n[Ruler] tail\r\n  ;A=1\r\n\tA = \"1\" \r\n"
                    "A=2\r\n[ruler]\r\nA=3\r\n[open\r\n \x0B\x0C\x1A \r\n"s,
                    "[Ruler]\nA=1\0 2\n\0\n[\0]\n"s));

// One write or delete on the section `Ruler`.
struct Edit {
  std::string key;
  std::string value;
  // When set, the tests call DeleteKey and leave `value` unused.
  bool isDelete = false;
};

Edit Write(std::string key, std::string value) {
  return {std::move(key), std::move(value)};
}

Edit Delete(std::string key) {
  return {std::move(key), {}, true};
}

struct EditCase {
  std::string rule;
  std::string before;
  std::vector<Edit> edits;
  std::string after;
};

class EditTest : public testing::TestWithParam<EditCase> {};

// All edits run on one document, so a later one meets the lines and index the earlier ones left.
// Loading the result again shows up an index that no longer agrees with the text.
TEST_P(EditTest, ChangesOnlyTheLinesItMust) {
  const EditCase& row = GetParam();
  IniDocument document(row.before);
  for (const Edit& edit : row.edits) {
    if (edit.isDelete) {
      document.DeleteKey("Ruler", edit.key);
    } else {
      document.WriteString("Ruler", edit.key, edit.value);
    }
  }
  EXPECT_EQ(row.after, document.Serialize()) << row.rule;
  // What is held in memory reads as the bytes written would read.
  const std::string saved = document.Serialize();
  const IniDocument reread(saved);
  for (const Edit& edit : row.edits) {
    // Comparing the optionals keeps a missing key apart from one with an empty value. After a
    // delete, both sides must give nothing or the same remaining duplicate.
    EXPECT_EQ(reread.FindValue("Ruler", edit.key), document.FindValue("Ruler", edit.key))
        << row.rule << ", key " << edit.key;
  }
}

// A rewritten line keeps the spelling of its key and its own break, and nothing else. In the first
// row the indentation, the blanks around "=" and the "; x" go, the blank in the given "7 " stays,
// and CR LF stays although the file's first line ends in LF.
INSTANTIATE_TEST_SUITE_P(
    ExistingKeys, EditTest,
    testing::Values(
        EditCase{"the name as the file spells it, the value as given, the line's own break",
                 "[Ruler]\n  markerNO = 5 ; x\r\nB=1\n",
                 {Write("MarkerNo", "7 ")},
                 "[Ruler]\nmarkerNO=7 \r\nB=1\n"},
        EditCase{
            "a last line keeps having no break", "[Ruler]\nA=1", {Write("A", "2")}, "[Ruler]\nA=2"},
        EditCase{"the first of duplicates",
                 "[Ruler]\nA=1\nA=2\n",
                 {Write("A", "3")},
                 "[Ruler]\nA=3\nA=2\n"},
        EditCase{"the first section of the name",
                 "[Ruler]\nA=1\n[ruler]\nA=2\n",
                 {Write("A", "3")},
                 "[Ruler]\nA=3\n[ruler]\nA=2\n"},
        EditCase{"a value with blanks and quotes",
                 "[Ruler]\r\nA=1\r\n",
                 {Write("A", " \"x\" ")},
                 "[Ruler]\r\nA= \"x\" \r\n"},
        EditCase{"written twice",
                 "[Ruler]\nA=1\n",
                 {Write("A", "2"), Write("A", "3")},
                 "[Ruler]\nA=3\n"}));

// A new key goes below the last line of its section that is not blank; a line of spaces counts as
// blank, a comment does not. Its break follows the file's first line, not its neighbour: after
// "[Ruler]\rA=1\n" the new `B=2` ends in CR. A last line without a break must get one first, or
// `A=1` and `B=2` would run together.
INSTANTIATE_TEST_SUITE_P(
    NewKeys, EditTest,
    testing::Values(EditCase{"after the last non-blank line, a comment, before the blank lines",
                             "[Ruler]\nA=1\n; end\n\n \n[Next]\nB=2\n",
                             {Write("C", "3")},
                             "[Ruler]\nA=1\n; end\nC=3\n\n \n[Next]\nB=2\n"},
                    EditCase{"right after a lone header",
                             "[Ruler]\r\n\r\n[Next]\r\n",
                             {Write("C", "3")},
                             "[Ruler]\r\nC=3\r\n\r\n[Next]\r\n"},
                    EditCase{"in the order written",
                             "[Ruler]\nA=1\n\n",
                             {Write("B", "2"), Write("C", "3")},
                             "[Ruler]\nA=1\nB=2\nC=3\n\n"},
                    EditCase{"in the first section of the name",
                             "[Ruler]\nA=1\n\n[X]\nB=2\n[RULER]\nC=3\n",
                             {Write("D", "4")},
                             "[Ruler]\nA=1\nD=4\n\n[X]\nB=2\n[RULER]\nC=3\n"},
                    EditCase{"ending like the file's first line",
                             "[Ruler]\rA=1\n",
                             {Write("B", "2")},
                             "[Ruler]\rA=1\nB=2\r"},
                    EditCase{"after a last line that gets a break first",
                             "[Ruler]\r\nA=1",
                             {Write("B", "2")},
                             "[Ruler]\r\nA=1\r\nB=2\r\n"}));

// A missing section is appended behind everything, trailing blank lines included, whereas a new
// key in an existing section goes before them. In the first row the second write must find the
// section the first one made, so `L=w` lands under `K=v` with no second header.
INSTANTIATE_TEST_SUITE_P(
    NewSections, EditTest,
    testing::Values(EditCase{"at the end, with no blank line before it",
                             "[A]\nx=1\n\n",
                             {Write("K", "v"), Write("L", "w")},
                             "[A]\nx=1\n\n[Ruler]\nK=v\nL=w\n"},
                    EditCase{"after a last line that gets a break first",
                             "[A]\r\nx=1",
                             {Write("K", "v")},
                             "[A]\r\nx=1\r\n[Ruler]\r\nK=v\r\n"},
                    EditCase{"CR LF in a file without a break",
                             "[A]",
                             {Write("K", "v")},
                             "[A]\r\n[Ruler]\r\nK=v\r\n"},
                    EditCase{"CR LF in an empty file", "", {Write("K", "v")}, "[Ruler]\r\nK=v\r\n"},
                    EditCase{"after a byte-order mark",
                             "\xEF\xBB\xBF",
                             {Write("K", "v")},
                             "\xEF\xBB\xBF[Ruler]\r\nK=v\r\n"},
                    EditCase{"keys before the first header are no section's",
                             "K=1\n",
                             {Write("K", "2")},
                             "K=1\n[Ruler]\nK=2\n"}));

// Once the first line of a name is gone, the next duplicate answers to it: from `A=1`, `B=2`,
// `a=3`, deleting `A` and writing "4" gives `B=2`, `a=4`, with the spelling of the surviving line.
// The place for new keys must follow deletions too: with `B=2` gone from between two blank lines,
// `C=3` moves up under `A=1`, and both blank lines stay below it.
INSTANTIATE_TEST_SUITE_P(
    Deletions, EditTest,
    testing::Values(
        EditCase{"the key's line goes",
                 "[Ruler]\r\nA=1\r\nB=2\r\n",
                 {Delete("A")},
                 "[Ruler]\r\nB=2\r\n"},
        EditCase{"a duplicate becomes the one found",
                 "[Ruler]\nA=1\nB=2\na=3\n",
                 {Delete("A"), Write("A", "4")},
                 "[Ruler]\nB=2\na=4\n"},
        EditCase{"every duplicate in turn",
                 "[Ruler]\nA=1\nA=2\n",
                 {Delete("A"), Delete("A"), Delete("A")},
                 "[Ruler]\n"},
        EditCase{"a name whose every line went is written anew",
                 "[Ruler]\nA=1\nB=2\na=3\n\n",
                 {Delete("A"), Delete("A"), Write("A", "4")},
                 "[Ruler]\nB=2\nA=4\n\n"},
        EditCase{"only in the first section of the name",
                 "[Ruler]\nA=1\n[Ruler]\nA=2",
                 {Delete("A"), Delete("A")},
                 "[Ruler]\n[Ruler]\nA=2"},
        EditCase{"a missing key changes nothing", "[Ruler]\nA=1", {Delete("B")}, "[Ruler]\nA=1"},
        EditCase{"nothing in an empty file", "", {Delete("A")}, ""},
        EditCase{"new keys go after the non-blank line before the deleted last one",
                 "[Ruler]\nA=1\n\nB=2\n\n[X]\n",
                 {Delete("B"), Write("C", "3")},
                 "[Ruler]\nA=1\nC=3\n\n\n[X]\n"},
        EditCase{"the header stays and takes the new keys",
                 "[Ruler]\nA=1\nB=2\n\n[X]\n",
                 {Delete("B"), Delete("A"), Write("C", "3")},
                 "[Ruler]\nC=3\n\n[X]\n"},
        EditCase{"a written key deleted again",
                 "[Ruler]\nA=1\n",
                 {Write("B", "2"), Delete("B"), Write("C", "3")},
                 "[Ruler]\nA=1\nC=3\n"},
        EditCase{"a last line without a break",
                 "[Ruler]\nA=1\nB=2",
                 {Delete("B"), Write("C", "3")},
                 "[Ruler]\nA=1\nC=3\n"}));

// Enough keys for the index to grow many times over, with rewrites, deletions and additions
// in between: every key stays found by its name, a rewritten one too, and a deleted key that
// has a duplicate further on is found there.
TEST(ManyKeysTest, FindsEveryKeyLeftAfterRewritesDeletionsAndAdditions) {
  constexpr int kKeys = 3000;
  std::string file = "[Ruler]\r\n";
  for (int number = 0; number < kKeys; ++number) {
    file += "K" + std::to_string(number) + "=" + std::to_string(number) + "\r\n";
  }
  // Every sixth key gets a duplicate at the end, in lower case. It stays hidden behind the first
  // line of its name until that line is deleted.
  for (int number = 0; number < kKeys; number += 6) {
    file += "k" + std::to_string(number) + "=again\r\n";
  }
  IniDocument document(file);
  for (int number = 1; number < kKeys; number += 3) {
    EXPECT_TRUE(document.WriteString("Ruler", "k" + std::to_string(number), "rewritten"));
  }
  // Deletions and additions alternate, so the index takes in new names while old ones leave it.
  // Deleting `k6` removes the original `K6=6`, not the later duplicate.
  for (int number = 0; number < kKeys; number += 3) {
    EXPECT_TRUE(document.DeleteKey("Ruler", "k" + std::to_string(number)));
    EXPECT_TRUE(document.WriteString("Ruler", "N" + std::to_string(number), "new"));
  }
  for (int number = 0; number < kKeys; ++number) {
    const std::string name = std::to_string(number);
    // For example, `K6` lost its first line and gives "again" from the duplicate, `K3` had no
    // duplicate and gives the default, `K4` was rewritten, and `K5` still holds "5". The check for
    // 6 must come first, as multiples of 6 are multiples of 3 too.
    const std::string expected = number % 6 == 0   ? "again"
                                 : number % 3 == 0 ? "*"
                                 : number % 3 == 1 ? "rewritten"
                                                   : name;
    ASSERT_EQ(expected, document.ReadString("Ruler", "K" + name, "*")) << name;
    ASSERT_EQ(number % 3 == 0 ? "new" : "*", document.ReadString("Ruler", "N" + name, "*")) << name;
  }
}

struct ChangeCase {
  std::string rule;
  std::string before;
  Edit edit;
  bool changed;
};

class ChangeReportTest : public testing::TestWithParam<ChangeCase> {};

// The returned flag and a comparison of the bytes are held to the same expectation, so neither can
// be wrong unnoticed.
TEST_P(ChangeReportTest, SaysWhetherAnyByteChanged) {
  const ChangeCase& row = GetParam();
  IniDocument document(row.before);
  const bool changed = row.edit.isDelete
                           ? document.DeleteKey("Ruler", row.edit.key)
                           : document.WriteString("Ruler", row.edit.key, row.edit.value);
  EXPECT_EQ(row.changed, changed) << row.rule;
  EXPECT_EQ(row.changed, document.Serialize() != row.before) << row.rule;
}

// Bytes count, not values: writing "1" over `A = 1` gives `A=1` and is a change, while writing it
// as `a` over `A=1` keeps the file's spelling and changes nothing. An empty value still adds a
// line, `A=`.
INSTANTIATE_TEST_SUITE_P(
    Edits, ChangeReportTest,
    testing::Values(ChangeCase{"the same value", "[Ruler]\r\nA=1 \r\n", Write("A", "1 "), false},
                    ChangeCase{"the same value, spaced", "[Ruler]\nA = 1\n", Write("A", "1"), true},
                    ChangeCase{"another case of the name", "[Ruler]\nA=1\n", Write("a", "1"),
                               false},
                    ChangeCase{"a new key", "[Ruler]\n", Write("A", ""), true},
                    ChangeCase{"a missing key deleted", "[Ruler]\nA=1\n", Delete("B"), false},
                    ChangeCase{"a missing section", "[X]\nA=1\n", Delete("A"), false},
                    ChangeCase{"a key deleted", "[Ruler]\nA=1\n", Delete("a"), true}));

// Long and short lines, rewritten, deleted, added and left alone, all come out whole and in
// order.
TEST(SerializeTest, GivesTheEditedFileInOrderWhateverTheSizesOfItsLines) {
  // A value of 70 KiB is written and a line of over 100 KiB is left alone, next to thousands of
  // lines of a few bytes.
  const std::string longValue(std::size_t{70} * 1024, '7');
  const std::string longLine = "Long=" + std::string(std::size_t{100} * 1024, 'x');
  std::string before = "\xEF\xBB\xBF[Ruler]\r\n" + longLine + "\r\nA=1\r\nGone=1\n";
  for (int key = 0; key < 3000; ++key) {
    before += "K" + std::to_string(key) + "=0\r\n";
  }
  before += "Last=1";
  IniDocument document(before);
  ASSERT_TRUE(document.WriteString("Ruler", "A", longValue));
  ASSERT_TRUE(document.DeleteKey("Ruler", "Gone"));
  // Rewriting every second key makes changed and unchanged lines alternate through the whole run.
  for (int key = 0; key < 3000; key += 2) {
    ASSERT_TRUE(document.WriteString("Ruler", "K" + std::to_string(key), "1"));
  }
  ASSERT_TRUE(document.WriteString("Ruler", "New", "2"));

  std::string expected = "\xEF\xBB\xBF[Ruler]\r\n" + longLine + "\r\nA=" + longValue + "\r\n";
  for (int key = 0; key < 3000; ++key) {
    expected += "K" + std::to_string(key) + (key % 2 == 0 ? "=1\r\n" : "=0\r\n");
  }
  // `Last=1` had no break and gets one when `New` is added behind it, CR LF like the first line.
  expected += "Last=1\r\nNew=2\r\n";
  EXPECT_EQ(expected, document.Serialize());
}

// The index refers to the document's own lines, and the unchanged lines to its copy of the
// bytes read: a move must hand both over as they are, also for a file short enough that a
// string keeps its bytes within itself and copies them when moved.
struct MoveCase {
  std::string before;
  std::string after;
  // GoogleTest finds this by argument-dependent look-up. PrintToString shows line breaks as
  // escapes, so a row prints readably.
  friend void PrintTo(const MoveCase& row, std::ostream* out) {
    *out << testing::PrintToString(row.before);
  }
};

class MoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, AMovedDocumentReadsAndEditsAsBefore) {
  // The optional lets reset() destroy the source in mid-test, before the moved document is used.
  // An index entry or line still referring to the source would then point at dead storage.
  std::optional<IniDocument> document(std::in_place, GetParam().before);
  IniDocument moved(std::move(*document));
  document.reset();
  EXPECT_TRUE(moved.DeleteKey("R", "A"));
  EXPECT_EQ("2", moved.ReadString("R", "A", "*"));
  EXPECT_TRUE(moved.WriteString("R", "B", "3"));
  EXPECT_TRUE(moved.WriteString("Track", "C", "4"));
  EXPECT_EQ(GetParam().after, moved.Serialize());
}

// The first file has 11 bytes, which common std::string implementations keep within the string
// itself; the second has 28, which they put on the heap.
INSTANTIATE_TEST_SUITE_P(
    Files, MoveTest,
    testing::Values(MoveCase{"[R]\nA=1\nA=2", "[R]\nA=2\nB=3\n[Track]\nC=4\n"},
                    MoveCase{"[R]\r\nA=1\r\nA=2\r\n\r\n[View]\r\nX=1",
                             "[R]\r\nA=2\r\nB=3\r\n\r\n[View]\r\nX=1\r\n[Track]\r\nC=4\r\n"}));

struct RefusedCase {
  std::string section;
  std::string key;
  std::string value;
};

class RefusedWriteTest : public testing::TestWithParam<RefusedCase> {};

// The text is checked after the throw because a write must be refused before it touches a line or
// appends a header for a new section.
TEST_P(RefusedWriteTest, ThrowsAndChangesNothing) {
  const RefusedCase& row = GetParam();
  IniDocument document("[Ruler]\nA=1\n");
  EXPECT_THROW(document.WriteString(row.section, row.key, row.value), std::invalid_argument);
  EXPECT_EQ("[Ruler]\nA=1\n", document.Serialize());
}

// A break inside a name or value would split the line: "1\n2" would leave a stray line `2`. The
// rows with a NUL need the suffix `s`; cut short at the NUL, they would be the valid write of "1"
// to `A`, which throws nothing.
INSTANTIATE_TEST_SUITE_P(
    NamesAndValues, RefusedWriteTest,
    testing::Values(RefusedCase{"Ruler", "A=B", "1"}, RefusedCase{"Ruler", "[A", "1"},
                    RefusedCase{"Ruler", "A]", "1"}, RefusedCase{"Ruler", "A\rB", "1"},
                    RefusedCase{"Ruler", "A\nB", "1"}, RefusedCase{"Ruler", "A\0B"s, "1"},
                    RefusedCase{"Ruler", " A", "1"}, RefusedCase{"Ruler", "A\t", "1"},
                    RefusedCase{"Ruler", ";A", "1"}, RefusedCase{"Ru=ler", "A", "1"},
                    RefusedCase{"Ru]ler", "A", "1"}, RefusedCase{"[Ruler", "A", "1"},
                    RefusedCase{"Ruler\n", "A", "1"}, RefusedCase{"Ruler\x1A", "A", "1"},
                    RefusedCase{"Ruler", "A", "1\r"}, RefusedCase{"Ruler", "A", "1\n2"},
                    RefusedCase{"Ruler", "A", "1\0"s}));

}  // namespace
}  // namespace chapmark::ini
