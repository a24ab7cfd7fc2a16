/*
 * Checks IniFile against real files in a temporary directory: when it reads, when it writes and
 * which bytes it leaves. Edits made through the write and delete methods stay in memory until
 * Flush or Release, so the tests compare the file's contents around those calls. ReadNumberedKeys
 * instead passes values to a visitor until that returns false. RewriteSection edits the file at
 * once by asking a SectionEditor about its keys, and returns false when the edits are left to the
 * loaded document. The last suite plays a whole conversion through two rounds of writing.
 */
#include "ini/ini_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_names.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::ini {
namespace {

using testutil::ContentsOf;
using testutil::ScopedTempDir;

// The file is created after the IniFile and its value is still found, so construction does not
// read. The 2 written later goes unseen, because the first read has loaded the document.
TEST(IniFileTest, ReadsTheFileAtItsFirstUseOnly) {
  const ScopedTempDir directory;
  IniFile project(directory / "movie.wbp");
  directory.WriteFile("movie.wbp", "[Ruler]\r\nMarkerNo=1\r\n");
  EXPECT_EQ("1", project.ReadString("Ruler", "MarkerNo", "*"));
  directory.WriteFile("movie.wbp", "[Ruler]\r\nMarkerNo=2\r\n");
  EXPECT_EQ("1", project.ReadString("ruler", "markerno", "*"));
}

TEST(IniFileTest, ReadsAMissingFileAsEmptyAndNeverCreatesIt) {
  const ScopedTempDir directory;
  IniFile project(directory / "movie.wbp");
  EXPECT_EQ("*", project.ReadString("Ruler", "MarkerPosition0", "*"));
  EXPECT_FALSE(project.SectionHasKeys("Ruler"));
  // Deleting a key that is not there is no change, so Flush and Release have nothing to write and
  // create no file.
  project.DeleteKey("Ruler", "MarkerPosition0");
  project.Flush();
  project.Release();
  EXPECT_TRUE(directory.Names().empty());
}

// The values of the marker keys that ReadNumberedKeys gives, up to the stop value "*".
std::vector<std::string> NumberedValues(IniFile& project) {
  std::vector<std::string> values;
  // The return value tells ReadNumberedKeys whether to go on. The value is stored before the test
  // for "*", so the stop value itself ends up as the last element.
  project.ReadNumberedKeys("Ruler", "MarkerPosition", [&values](std::string_view value) {
    values.emplace_back(value);
    return value != "*";
  });
  return values;
}

TEST(IniFileTest, ReadsNumberedKeysInTurnOrNotAsTheyAreLookedUp) {
  const ScopedTempDir directory;
  // MarkerPosition3 stands behind the stop value and must not be visited; the quotes around b are
  // removed.
  IniFile inTurn(directory.WriteFile("in-turn.wbp",
                                     "[Ruler]\r\nMarkerPosition0=a\r\n"
                                     "MarkerPosition1=\"b\"\r\n"
                                     "MarkerPosition2=*\r\nMarkerPosition3=d\r\n"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "*"}), NumberedValues(inTurn));
  // Keys out of turn are looked up from the first one the single pass could not tell.
  IniFile outOfTurn(directory.WriteFile("out-of-turn.wbp",
                                        "[Ruler]\nMarkerPosition0=a\n"
                                        "MarkerPosition2=c\n"
                                        "MarkerPosition1=b\n"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), NumberedValues(outOfTurn));
  IniFile missing(directory / "missing.wbp");
  EXPECT_TRUE(NumberedValues(missing).empty());
  EXPECT_FALSE(std::filesystem::exists(directory / "missing.wbp"));
}

TEST(IniFileTest, ReadsNumberedKeysFromTheFileAsLoadedOnceLoaded) {
  const ScopedTempDir directory;
  const std::string path = directory.WriteFile("movie.wbp", "[Ruler]\nMarkerPosition0=1\n");
  IniFile project(path);
  // The write loads the file, so the document now holds key 0 from the disk and key 1 from memory.
  // The 9 put on the disk afterwards must not show.
  project.WriteString("Ruler", "MarkerPosition1", "2");
  directory.WriteFile("movie.wbp", "[Ruler]\nMarkerPosition0=9\n");
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), NumberedValues(project));
}

TEST(IniFileTest, LetsTheFailureOfAVisitGoOnAfterReadingNoFurther) {
  const ScopedTempDir directory;
  IniFile project(directory.WriteFile("movie.wbp",
                                      "[Ruler]\nMarkerPosition0=1\n"
                                      "MarkerPosition1=x\nMarkerPosition2=3\n"));
  std::vector<std::string> values;
  // The exception thrown at "x" has to pass through ReadNumberedKeys to the caller, and the 3
  // behind it must not be visited.
  EXPECT_THROW(project.ReadNumberedKeys("Ruler", "MarkerPosition",
                                        [&values](std::string_view value) {
                                          values.emplace_back(value);
                                          if (value == "x") {
                                            throw std::runtime_error("not a number");
                                          }
                                          return true;
                                        }),
               std::runtime_error);
  EXPECT_EQ((std::vector<std::string>{"1", "x"}), values);
}

// Two days before now, a time to set on a file to see whether it is written again. Whole
// seconds: Windows builds of the standard library set the time no finer.
std::filesystem::file_time_type LongAgo() {
  return std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() -
                                                  std::chrono::hours(48));
}

TEST(IniFileTest, LeavesTheFileAloneWhenNothingChanged) {
  const ScopedTempDir directory;
  const std::string path = directory.WriteFile("movie.wbp", "[Ruler]\nMarkerNo=1\n");
  const auto longAgo = LongAgo();
  // Set after WriteFile, whose own write would replace the old time.
  std::filesystem::last_write_time(path, longAgo);
  IniFile project(path);
  EXPECT_TRUE(project.SectionHasKeys("Ruler"));
  // Storing the value already there and deleting an absent key count as no change. The file time
  // would reveal a rewrite with equal bytes, which a comparison of contents would miss.
  project.WriteString("Ruler", "MarkerNo", "1");
  project.DeleteKey("Ruler", "MarkerPosition0");
  project.Flush();
  project.Release();
  EXPECT_EQ(longAgo, std::filesystem::last_write_time(path));
  EXPECT_EQ("[Ruler]\nMarkerNo=1\n", ContentsOf(path));
}

TEST(IniFileTest, KeepsChangesFromTheFileUntilFlushed) {
  const ScopedTempDir directory;
  const std::string path = directory.WriteFile("movie.wbp", "[Ruler]\nMarkerNo=1\n");
  {
    IniFile project(path);
    // This change is still pending when the scope ends and is lost with the object, so the next
    // IniFile starts from MarkerNo=1 again.
    project.WriteInteger("Ruler", "MarkerNo", 2);
    EXPECT_EQ("[Ruler]\nMarkerNo=1\n", ContentsOf(path));
  }
  EXPECT_EQ("[Ruler]\nMarkerNo=1\n", ContentsOf(path)) << "the destructor must not flush";
  IniFile project(path);
  project.WriteInteger("Ruler", "MarkerNo", 3);
  project.Flush();
  EXPECT_EQ("[Ruler]\nMarkerNo=3\n", ContentsOf(path));
}

TEST(IniFileTest, WritesIntegersAsDecimalText) {
  const ScopedTempDir directory;
  IniFile project(directory / "movie.wbp");
  project.WriteInteger("Ruler", "Zero", 0);
  project.WriteInteger("Ruler", "Most", 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign
  // would be applied to that number.
  project.WriteInteger("Ruler", "Least", -2147483647 - 1);
  // Release writes the pending changes without a Flush before it. The new file gets CR LF line
  // breaks.
  project.Release();
  EXPECT_EQ("[Ruler]\r\nZero=0\r\nMost=2147483647\r\nLeast=-2147483648\r\n",
            ContentsOf(directory / "movie.wbp"));
}

// A one-pass edit: "Old" goes, "Set" gets "new", "Added" comes at the end of the section,
// and a key "Odd" makes it give up.
class ScriptedEditor : public SectionEditor {
 public:
  // NamesEqual ignores the case of letters, so "set" in a file is edited as "Set". A name that
  // matches none of the three gets the default KeyEdit, which keeps its line.
  KeyEdit EditKey(std::string_view name) override {
    if (NamesEqual(name, "Old")) {
      return {KeyEdit::Kind::kRemove, {}};
    }
    if (NamesEqual(name, "Set")) {
      return {KeyEdit::Kind::kSetValue, "new"};
    }
    if (NamesEqual(name, "Odd")) {
      return {KeyEdit::Kind::kGiveUp, {}};
    }
    return {};
  }
  void AddKeys(const AddKey& add) override { add("Added", "1"); }
};

// The first section that matches is [ruler]: Old=2 goes, "  set = 3" becomes "set=new" with the
// file's spelling but without the blanks, and Added=1 comes before the blank line at the section's
// end. [A] and the later [Ruler] keep their Old lines, and the last line still has no line break.
TEST(IniFileTest, RewritesTheFirstSectionOfTheNameInOnePass) {
  const ScopedTempDir directory;
  const std::string path =
      directory.WriteFile("movie.wbp",
                          "[A]\r\nOld=1\r\n[ruler]\r\nOld=2\r\n  set = 3\r\nZoom=4\r\n"
                          "\r\n[B]\r\nSet=5\r\n[Ruler]\r\nOld=6");
  IniFile project(path);
  ScriptedEditor editor;
  EXPECT_TRUE(project.RewriteSection("Ruler", editor));
  EXPECT_EQ(
      "[A]\r\nOld=1\r\n[ruler]\r\nset=new\r\nZoom=4\r\nAdded=1\r\n\r\n[B]\r\nSet=5\r\n"
      "[Ruler]\r\nOld=6",
      ContentsOf(path));
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, directory.Names());
}

// Where only the loaded document can make the edits, the file is left to it as it was.
TEST(IniFileTest, LeavesARewriteItCannotMakeToTheDocument) {
  const ScopedTempDir directory;
  const std::string bytes = "[Ruler]\r\nOld=1\r\nOdd=2\r\nSet=3\r\n";
  ScriptedEditor editor;
  // The editor has already dropped Old when Odd makes it give up, and that earlier edit must not
  // reach the file either.
  IniFile givingUp(directory.WriteFile("odd.wbp", bytes));
  EXPECT_FALSE(givingUp.RewriteSection("Ruler", editor));
  EXPECT_EQ(bytes, ContentsOf(directory / "odd.wbp"));

  // Once ReadString has loaded the document, changing the file directly would leave the copy in
  // memory out of date, so the rewrite declines.
  IniFile loaded(directory.WriteFile("loaded.wbp", "[Ruler]\r\nOld=1\r\n"));
  EXPECT_EQ("1", loaded.ReadString("Ruler", "Old", "*"));
  EXPECT_FALSE(loaded.RewriteSection("Ruler", editor));
  EXPECT_EQ("[Ruler]\r\nOld=1\r\n", ContentsOf(directory / "loaded.wbp"));

  // The editor would add a key, yet a missing file is not created for it.
  IniFile missing(directory / "missing.wbp");
  EXPECT_FALSE(missing.RewriteSection("Ruler", editor));
  EXPECT_EQ((std::set<std::string>{"loaded.wbp", "odd.wbp"}), directory.Names());
}

// Keeps every key and adds none.
class KeepingEditor : public SectionEditor {
 public:
  KeyEdit EditKey(std::string_view /*name*/) override { return {}; }
  void AddKeys(const AddKey& /*add*/) override {}
};

TEST(IniFileTest, DoesNotWriteARewriteThatChangesNothing) {
  const ScopedTempDir directory;
  const std::string path = directory.WriteFile("movie.wbp", "[Ruler]\nMarkerNo=1\n");
  const auto longAgo = LongAgo();
  std::filesystem::last_write_time(path, longAgo);
  IniFile project(path);
  KeepingEditor editor;
  // The result is true although nothing is written: it says that the edits are dealt with, not
  // that the file changed.
  EXPECT_TRUE(project.RewriteSection("Ruler", editor));
  EXPECT_EQ(longAgo, std::filesystem::last_write_time(path));
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, directory.Names());
}

// The writes a reverse conversion makes to the project it fills with markers, and the file
// after its flush and after its release.
struct ReverseCase {
  std::string rule;
  // Without a value no file exists at the start, and the first Flush creates it.
  std::optional<std::string> before;
  // Groups written before the first flush under the key numbers 0, 1 and so on; `lastGroup` takes
  // the number after them.
  std::vector<std::string> fullGroups;
  // Counts chapters, not keys: a full group of eight and a last group of two give 10.
  std::int32_t markerNo;
  std::string lastGroup;
  std::string afterFlush;
  std::string afterRelease;
};

class ReverseConversionTest : public testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseConversionTest, GivesTheExpectedProject) {
  const ReverseCase& row = GetParam();
  const ScopedTempDir directory;
  const std::string path = directory / "movie_dvdlab.wbp";
  if (row.before.has_value()) {
    directory.WriteFile("movie_dvdlab.wbp", *row.before);
  }
  IniFile project(path);
  // Numbers 0 to 255 are deleted whether present or not, so that no old group remains behind a
  // shorter new list. MarkerPosition256 is outside the range and stays, as the first row expects.
  for (int number = 0; number <= 255; ++number) {
    project.DeleteKey("Ruler", "MarkerPosition" + std::to_string(number));
  }
  int keyNumber = 0;
  for (const std::string& group : row.fullGroups) {
    // The postfix increment leaves the next free number for the last group: 1 after one full
    // group, 0 after none.
    project.WriteString("Ruler", "MarkerPosition" + std::to_string(keyNumber++), group);
  }
  project.WriteInteger("Ruler", "MarkerNo", row.markerNo);
  project.Flush();
  EXPECT_EQ(row.afterFlush, ContentsOf(path)) << row.rule;
  // Written after the flush, so `afterFlush` already has the full MarkerNo but lacks this group
  // until Release.
  project.WriteString("Ruler", "MarkerPosition" + std::to_string(keyNumber), row.lastGroup);
  project.Release();
  EXPECT_EQ(row.afterRelease, ContentsOf(path)) << row.rule;
  EXPECT_EQ(std::set<std::string>{"movie_dvdlab.wbp"}, directory.Names()) << row.rule;
}

// `lines`, each ended by CR LF.
std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text.append(line).append("\r\n");
  }
  return text;
}

// The last position is followed by a blank too, and the expected files show that it is kept.
constexpr std::string_view kEightPositions = "1200 2400 3600 4800 6000 7200 8400 9600 ";

// In the first row the new MarkerPosition0 goes behind MarkerPosition256, the last key line left,
// while MarkerNo changes in place. The later [ruler] keeps its 7, as edits go to the first section
// of the name. Without a project the keys stand in the order of writing: MarkerNo comes first for
// three chapters, but behind MarkerPosition0 for nine, where a full group was written before it.
INSTANTIATE_TEST_SUITE_P(
    Projects, ReverseConversionTest,
    testing::Values(
        ReverseCase{
            "a project with keys 0 to 4 among others, ten chapters",
            CrLfLines({"[Project]", "Name=Movie", "", "[Ruler]", "Zoom=3", "MarkerPosition0=100 ",
                       "MarkerNo=5", "MarkerPosition1=200 ", "; chapters", "MarkerPosition256=999 ",
                       "MarkerPosition2=300 ", "MarkerPosition3=400 ", "MarkerPosition4=500 ", "",
                       "[Tracks]", "Count=2", "[ruler]", "MarkerPosition0=7 "}),
            {std::string(kEightPositions)},
            10,
            "10800 12000 ",
            CrLfLines({"[Project]", "Name=Movie", "", "[Ruler]", "Zoom=3", "MarkerNo=10",
                       "; chapters", "MarkerPosition256=999 ",
                       "MarkerPosition0=1200 2400 3600 4800 6000 7200 8400 9600 ", "", "[Tracks]",
                       "Count=2", "[ruler]", "MarkerPosition0=7 "}),
            CrLfLines({"[Project]", "Name=Movie", "", "[Ruler]", "Zoom=3", "MarkerNo=10",
                       "; chapters", "MarkerPosition256=999 ",
                       "MarkerPosition0=1200 2400 3600 4800 6000 7200 8400 9600 ",
                       "MarkerPosition1=10800 12000 ", "", "[Tracks]", "Count=2", "[ruler]",
                       "MarkerPosition0=7 "})},
        ReverseCase{"no project, three chapters",
                    std::nullopt,
                    {},
                    3,
                    "1200 2400 30000 ",
                    CrLfLines({"[Ruler]", "MarkerNo=3"}),
                    CrLfLines({"[Ruler]", "MarkerNo=3", "MarkerPosition0=1200 2400 30000 "})},
        ReverseCase{
            "no project, nine chapters",
            std::nullopt,
            {std::string(kEightPositions)},
            9,
            "10800 ",
            CrLfLines({"[Ruler]", "MarkerPosition0=1200 2400 3600 4800 6000 7200 8400 9600 ",
                       "MarkerNo=9"}),
            CrLfLines({"[Ruler]", "MarkerPosition0=1200 2400 3600 4800 6000 7200 8400 9600 ",
                       "MarkerNo=9", "MarkerPosition1=10800 "})}));

}  // namespace
}  // namespace chapmark::ini
