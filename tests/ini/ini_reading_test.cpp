/*
 * Checks how IniDocument reads the text given to its constructor: line breaks, blanks, comments,
 * quotes, NUL bytes, and which of several equal names counts. The tables pair a small file with
 * expected results. ReadString answers with a default for a missing key, while FindValue answers
 * nullopt and so keeps an empty value apart from none. The tests at the end mix reads with
 * DeleteKey and WriteString on one document, where an answer must not depend on earlier look-ups,
 * and compare Serialize with the whole expected text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/ini_document.h"

namespace chapmark::ini {
namespace {

using namespace std::string_literals;

struct ReadCase {
  std::string rule;
  std::string file;
  std::string key;
  std::string expected;
  // None of the files holds "*" as a value, so a result of "*" means that the key was not found.
  std::string defaultValue = "*";
};

class ReadStringTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadStringTest, GivesWhatTheProfileFunctionsGive) {
  const ReadCase& row = GetParam();
  EXPECT_EQ(row.expected, IniDocument(row.file).ReadString("Ruler", row.key, row.defaultValue))
      << row.rule;
}

// In the LF CR row the two breaks enclose an empty line between the header and A, which does not
// end the section.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ReadStringTest,
    testing::Values(ReadCase{"LF", "[Ruler]\nA=1\nB=2\n", "B", "2"},
                    ReadCase{"CR LF", "[Ruler]\r\nA=1\r\nB=2\r\n", "B", "2"},
                    ReadCase{"CR alone", "[Ruler]\rA=1\rB=2\r", "B", "2"},
                    ReadCase{"mixed", "[Ruler]\r\nA=1\nB=2\rC=3\r\n", "C", "3"},
                    ReadCase{"LF CR is two breaks", "[Ruler]\n\rA=1\n\r", "A", "1"},
                    ReadCase{"no final break", "[Ruler]\r\nA=1", "A", "1"},
                    ReadCase{"empty file", "", "A", "*"}));

// In the first row tab, 0x0B, 0x0C and 0x1A are trimmed like spaces around names and values, while
// the blank inside "1 2" stays. The first = divides a line, so "A=b=c" gives "b=c" and "=1" is a
// key with an empty name. Some literals are split to keep a hex escape from taking in the digit
// after it.
INSTANTIATE_TEST_SUITE_P(
    LinesAndBlanks, ReadStringTest,
    testing::Values(
        ReadCase{"blank lines, blanks around names and value",
                 "\n \t\n[ Ruler ]\x0B\n\n\t A \x0C= \x1A"
                 "1 2\t \n",
                 "A", "1 2"},
        ReadCase{"0xA0 is no blank",
                 "[Ruler]\nA=\xA0"
                 "1\xA0\n",
                 "A",
                 "\xA0"
                 "1\xA0"},
        ReadCase{"0x1A ends nothing", "[Ruler]\nA=1\x1A\nB=2\n", "B", "2"},
        ReadCase{"blanks inside a name", "[Ruler]\nMarker Position=1\n", "Marker Position", "1"},
        ReadCase{"text after ] ignored", "[Ruler] x=y ]\nA=1\n", "A", "1"},
        ReadCase{"header without ]", "[Ruler\nA=1\n", "A", "1"},
        ReadCase{"keys before the first header belong to none", "A=1\n[Ruler]\n", "A", "*"},
        ReadCase{"a line without = is no key", "[Ruler]\nA\nA=2\n", "A", "2"},
        ReadCase{"value holding =", "[Ruler]\nA=b=c\n", "A", "b=c"},
        ReadCase{"empty name", "[Ruler]\n=1\n", "", "1"},
        ReadCase{"empty value", "[Ruler]\nA=\n", "A", ""},
        ReadCase{"value of blanks", "[Ruler]\nA= \t \n", "A", ""},
        ReadCase{"a 100,000-byte value", "[Ruler]\nA=" + std::string(100'000, '7') + "\n", "A",
                 std::string(100'000, '7')}));

// A semicolon makes a comment just where it is the first byte after any blanks; further on it
// belongs to the value, as in "1 ;x".
INSTANTIATE_TEST_SUITE_P(
    Comments, ReadStringTest,
    testing::Values(ReadCase{"; starts a comment", "[Ruler]\n;A=1\n", ";A", "*"},
                    ReadCase{"indented comment", "[Ruler]\n \t;A=1\nA=2\n", "A", "2"},
                    ReadCase{"# is no comment", "[Ruler]\n#A=1\n", "#A", "1"},
                    ReadCase{"no comment at the end of a line", "[Ruler]\nA=1 ;x\n", "A", "1 ;x"}));

// "@" and "`" differ in the same bit as a capital and its small letter (0x40 and 0x60), and so do
// 0xC4 and 0xE4. These rows catch a comparison that ignores this bit without checking that the
// byte is an ASCII letter.
INSTANTIATE_TEST_SUITE_P(
    DuplicatesAndCase, ReadStringTest,
    testing::Values(ReadCase{"first key wins", "[Ruler]\nA=1\nA=2\n", "A", "1"},
                    ReadCase{"later sections of the name ignored",
                             "[Ruler]\nA=1\n[X]\n[ruler]\nA=2\nB=3\n", "B", "*"},
                    ReadCase{"letters match in any case", "[rULER]\nmarkerPOSITION0=5\n",
                             "MarkerPosition0", "5"},
                    ReadCase{"other bytes match exactly", "[Ruler]\n@=1\n", "`", "*"},
                    ReadCase{"no folding beyond ASCII", "[Ruler]\n\xC4=1\n", "\xE4", "*"}));

// Quotes are removed after the trim, and just one equal pair: a value in two pairs of double
// quotes keeps the inner pair. A single quote mark is no pair and stays. The default is treated
// alike, so 'd' is returned as d.
INSTANTIATE_TEST_SUITE_P(
    Quotes, ReadStringTest,
    testing::Values(ReadCase{"double quotes", "[Ruler]\nA= \"1 2\" \n", "A", "1 2"},
                    ReadCase{"single quotes", "[Ruler]\nA='x'\n", "A", "x"},
                    ReadCase{"one pair only", "[Ruler]\nA=\"\"x\"\"\n", "A", "\"x\""},
                    ReadCase{"empty quotes", "[Ruler]\nA=''\n", "A", ""},
                    ReadCase{"a lone quote", "[Ruler]\nA=\"\n", "A", "\""},
                    ReadCase{"unequal quotes", "[Ruler]\nA=\"x'\n", "A", "\"x'"},
                    ReadCase{"quoted default", "", "A", "d", "'d'"},
                    ReadCase{"default of one quote", "", "A", "\"", "\""}));

// Blanks are trimmed before the NUL cuts the text. "1200\t\0x" therefore keeps its tab, and "A
// \0x" names a key "A " that a read of "A" does not find. The s suffix matters in these rows: a
// string made from a plain literal would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarkAndNul, ReadStringTest,
    testing::Values(
        ReadCase{"byte-order mark skipped", "\xEF\xBB\xBF[Ruler]\r\nA=1\r\n", "A", "1"},
        ReadCase{"byte-order mark only at the start", "[X]\n\xEF\xBB\xBF[Ruler]\nA=1\n", "A", "*"},
        ReadCase{"NUL ends a value", "[Ruler]\nA=1\0 2\n"s, "A", "1"},
        ReadCase{"NUL ends a value after the trim", "[Ruler]\nA=1200\t\0x\n"s, "A", "1200\t"},
        ReadCase{"NUL ends a key name", "[Ruler]\nA\0 x=1\n"s, "A", "1"},
        ReadCase{"blank before a NUL stays in the name", "[Ruler]\nA \0x=1\n"s, "A", "*"},
        ReadCase{"NUL ends a section name", "[Ruler\0x]\nA=1\n"s, "A", "1"},
        ReadCase{"NUL at the end of a header", "[Ruler\0]\nA=1\n"s, "A", "1"}));

// What a look-up finds in the first section of its name: a value, or nothing at all, which a
// default cannot stand for.
struct FindCase {
  std::string rule;
  std::string file;
  // Pairs of a key to ask for and the value expected, with nullopt for a key that must not be
  // found.
  std::vector<std::pair<std::string, std::optional<std::string>>> found;
};

class FindValueTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindValueTest, FindsTheKeysOfTheFirstSectionOfTheName) {
  const FindCase& row = GetParam();
  const IniDocument document(row.file);
  for (const auto& [key, expected] : row.found) {
    EXPECT_EQ(expected, document.FindValue("Ruler", key)) << row.rule << ", key " << key;
  }
}

// The first section of the name decides even when it has no keys: in "[Ruler]\n[Ruler]\nA=1" no A
// is found. Among A=1, a=3 and A=4 a look-up of "a" gives 1, the first line in either spelling.
INSTANTIATE_TEST_SUITE_P(
    Sections, FindValueTest,
    testing::Values(
        FindCase{"a key with an empty value", "[ruler]\nA=\n", {{"A", ""}}},
        FindCase{"a key without a name", "[Ruler]\n=1\n", {{"", "1"}, {"1", std::nullopt}}},
        FindCase{"a name in two spellings and twice",
                 "[Ruler]\nA=1\nB=2\na=3\nA=4\n",
                 {{"a", "1"}, {"B", "2"}}},
        FindCase{
            "comments, blanks and lines without =",
            "[Ruler]\n;A=1\n\nB\n[X]\nC=1\n",
            {{";A", std::nullopt}, {"A", std::nullopt}, {"B", std::nullopt}, {"C", std::nullopt}}},
        FindCase{"keys only in a later section of the name",
                 "[Ruler]\n[Ruler]\nA=1\n",
                 {{"A", std::nullopt}}},
        FindCase{"keys only before the header", "A=1\n[Ruler]\n", {{"A", std::nullopt}}},
        FindCase{"no such section", "[X]\nA=1\n", {{"A", std::nullopt}}},
        FindCase{"empty file", "", {{"A", std::nullopt}}}));

// The names a read, write or delete finds, in the order their first lines stand in the first
// section of the name.
struct KeyNamesCase {
  std::string rule;
  std::string file;
  std::vector<std::string> names;
};

class KeyNamesTest : public testing::TestWithParam<KeyNamesCase> {};

TEST_P(KeyNamesTest, ListsEachNameOnceInFileOrder) {
  const KeyNamesCase& row = GetParam();
  EXPECT_EQ(row.names, IniDocument(row.file).KeyNames("ruler")) << row.rule;
}

// MARKERPOSITION1 repeats markerPosition1 and so adds no entry. In the second row "=2" yields the
// empty name and "D\0x" yields "D", while the comment and the line C without = yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Sections, KeyNamesTest,
    testing::Values(KeyNamesCase{"in file order, spelled as their first lines spell them",
                                 "[Ruler]\nMarkerNo=2\n markerPosition1 = 1\nmarkerposition0=0\n"
                                 "MARKERPOSITION1=3\n",
                                 {"MarkerNo", "markerPosition1", "markerposition0"}},
                    KeyNamesCase{"only key lines of the first section of the name",
                                 "A=0\n[Ruler]\n;B=1\n\nC\n=2\nD\0x=3\n[X]\nE=4\n[ruler]\nF=5\n"s,
                                 {"", "D"}},
                    KeyNamesCase{"a section without keys", "[Ruler]\n\n[X]\nA=1\n", {}},
                    KeyNamesCase{"no such section", "[X]\nA=1\n", {}},
                    KeyNamesCase{"an empty file", "", {}}));

// A section is there from its header on, with keys or without, its name in any case and with
// blanks around it; a commented header or a key of the name makes none.
TEST(HasSectionTest, FindsAHeaderOfTheName) {
  EXPECT_TRUE(IniDocument("[Ruler]\n").HasSection("Ruler"));
  EXPECT_TRUE(IniDocument("A=1\r\n [ rULER ] \r\nB=2\r\n").HasSection("Ruler"));
  EXPECT_FALSE(IniDocument(";[Ruler]\nRuler=1\n[X]\n").HasSection("Ruler"));
  EXPECT_FALSE(IniDocument("").HasSection("Ruler"));
  // Writing to a section that is not there has to add its header, which HasSection then finds.
  IniDocument written("[X]\n");
  ASSERT_TRUE(written.WriteString("Ruler", "A", "1"));
  EXPECT_TRUE(written.HasSection("Ruler"));
}

// The list follows the edits: a deleted first line hands its name to the next line of it, a
// new key stands where it was written, and deleting each name listed empties the section.
TEST(KeyNamesEditedTest, FollowsTheDeletionsAndWritesBeforeIt) {
  IniDocument document("[Ruler]\nA=1\nb=2\na=3\n;c\n[X]\nC=9\n");
  // Removes the line A=1 alone. a=3 now stands for the name, in its own spelling and at its own
  // place after b.
  ASSERT_TRUE(document.DeleteKey("Ruler", "A"));
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), document.KeyNames("Ruler"));
  // [X] has a C already, but Ruler has none, so this adds a line to Ruler and leaves C=9 as it is.
  ASSERT_TRUE(document.WriteString("Ruler", "C", "4"));
  ASSERT_TRUE(document.WriteString("Y", "D", "5"));
  EXPECT_EQ((std::vector<std::string>{"b", "a", "C"}), document.KeyNames("Ruler"));
  EXPECT_EQ((std::vector<std::string>{"D"}), document.KeyNames("Y"));
  for (const std::string& name : document.KeyNames("Ruler")) {
    ASSERT_TRUE(document.DeleteKey("Ruler", name));
  }
  EXPECT_EQ(std::vector<std::string>(), document.KeyNames("Ruler"));
  // The emptied section keeps its header and its comment line, and [Y] stands at the end, where
  // the write added it.
  EXPECT_EQ("[Ruler]\n;c\n[X]\nC=9\n[Y]\nD=5\n", document.Serialize());
}

// Whatever the order of the reads, and whatever was deleted and written between them, each
// finds the first key of its name in the first section of its name.
TEST(ReadInFileOrderTest, FindsTheFirstKeyOfTheNameWhicheverKeyWasReadBefore) {
  // The repeated A, the commented C and the second [S] are there to mislead a search that goes on
  // from the last line read: after B it would meet A=3 before coming round to A=1.
  IniDocument document("[S]\nA=1\nB=2\nA=3\n;C=0\nC=4\n[T]\nD=5\n[S]\nE=6\n");
  const auto read = [&document](std::string_view key) {
    return document.ReadString("S", key, "*");
  };
  EXPECT_EQ("1", read("A"));
  EXPECT_EQ("2", read("B"));
  EXPECT_EQ("1", read("A")) << "the line after B repeats A";
  EXPECT_EQ("4", read("C"));
  EXPECT_EQ("*", read("E")) << "the line after C opens another section";
  EXPECT_EQ("*", read("D"));

  // Takes away a line in front of B, so a position remembered from the reads above would no longer
  // fit.
  ASSERT_TRUE(document.DeleteKey("S", "A"));
  EXPECT_EQ("2", read("B"));
  EXPECT_EQ("3", read("a")) << "the repeated A is the first one now";
  ASSERT_TRUE(document.WriteString("S", "B", "7"));
  EXPECT_EQ("3", read("A"));
  // This second delete removes A=3, the last line of the name, and the default comes back.
  ASSERT_TRUE(document.DeleteKey("S", "A"));
  EXPECT_EQ("*", read("A"));
  EXPECT_EQ("4", read("C"));
  EXPECT_EQ("[S]\nB=7\n;C=0\nC=4\n[T]\nD=5\n[S]\nE=6\n", document.Serialize());
}

// Reads of one section after another each find the first section of their own name, a
// section added since included.
TEST(ReadSectionsInTurnTest, EachReadFindsTheFirstSectionOfItsName) {
  IniDocument document("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n");
  // The second round starts with [A] after a read of [B], so the search has to go back to an
  // earlier section.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ("1", document.ReadString("A", "k", "*"));
    EXPECT_EQ("2", document.ReadString("b", "K", "*"));
  }
  EXPECT_EQ("*", document.ReadString("C", "k", "*"));
  EXPECT_EQ("1", document.ReadString("a", "k", "*")) << "a later [a] is never read";
  // The new section is placed behind the later [a], and sections read before must still be found.
  ASSERT_TRUE(document.WriteString("C", "k", "4"));
  EXPECT_EQ("2", document.ReadString("B", "k", "*"));
  EXPECT_EQ("4", document.ReadString("c", "k", "*"));
  // The key joins the first [A] and so moves the lines of the sections behind it; the later [a]
  // gets nothing.
  ASSERT_TRUE(document.WriteString("A", "n", "5"));
  EXPECT_EQ("[A]\nk=1\nn=5\n[B]\nk=2\n[a]\nk=3\n[C]\nk=4\n", document.Serialize());
}

}  // namespace
}  // namespace chapmark::ini
