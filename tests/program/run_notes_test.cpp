#include "program/run_notes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "program/cut_user_bytes.h"
#include "support/printers.h"

namespace chapmark {
namespace {

using console::Text;

Text EndedAt(std::size_t lineNumber, const std::string& line, bool label, std::size_t timeCodes) {
  return PassedOverNote(
      "/m/list.txt",
      formats::ListEndedEarly{.lineNumber = lineNumber, .line = line, .dropFrameLabel = label},
      timeCodes);
}

// The note names the file and the line, both the user's bytes, and counts the time codes read,
// one of them in the singular.
TEST(PassedOverNoteTest, NamesTheFileTheLineAndTheTimeCodesRead) {
  const auto ended = [](const char* line, const char* count) {
    return Text("'")
        .AddUserBytes("/m/list.txt")
        .AddWords("', Zeile 3: '")
        .AddUserBytes(line)
        .AddWords("' ist kein Zeitcode HH:MM:SS:FF; dort endet die Kapitelliste mit ")
        .AddWords(count)
        .AddWords(".");
  };
  EXPECT_EQ(ended("00:00:03", "2 gelesenen Zeitcodes"), EndedAt(3, "00:00:03", false, 2));
  EXPECT_EQ(ended("\x1B]0;x", "1 gelesenen Zeitcode"), EndedAt(3, "\x1B]0;x", false, 1));
  EXPECT_EQ(ended("", "0 gelesenen Zeitcodes"), EndedAt(3, "", false, 0));
}

// A line that holds a drop-frame label, which the list reads only at the NTSC rate of -n.
TEST(PassedOverNoteTest, SaysThatTheNtscOptionReadsDropFrameLabels) {
  EXPECT_EQ(Text("'")
                .AddUserBytes("/m/list.txt")
                .AddWords("', Zeile 1: '")
                .AddUserBytes("00:01:00;02")
                .AddWords("' ist kein Zeitcode HH:MM:SS:FF; dort endet die Kapitelliste mit 0 "
                          "gelesenen Zeitcodes; Drop-Frame-Labels HH:MM:SS;FF liest chapmark mit "
                          "der Option -n."),
            EndedAt(1, "00:01:00;02", true, 0));
}

// The first line of a binary file given by mistake is shown by its start and its end, so that
// the note stays one readable line.
TEST(PassedOverNoteTest, ShowsALongLineByItsStartAndEnd) {
  const std::string line = "BEGIN" + std::string(100000, 'x') + "\xC3\xA4" + "END";
  const std::string note = EndedAt(1, line, false, 0).Bytes();
  const std::string before = "', Zeile 1: '";
  const std::size_t start = note.find(before) + before.size();
  const std::string shown = note.substr(start, note.find("' ist kein Zeitcode") - start);
  EXPECT_EQ(80u, shown.size()) << shown;
  EXPECT_TRUE(shown.starts_with("BEGINxxx")) << shown;
  EXPECT_TRUE(
      shown.ends_with("x\xC3\xA4"
                      "END"))
      << shown;
  EXPECT_NE(std::string::npos, shown.find(kCutMark)) << shown;
}

TEST(PassedOverNoteTest, SaysThatAnInputWithoutRulerSectionHasNoMarkers) {
  EXPECT_EQ(Text("'")
                .AddUserBytes("/m/edit.kdenlive")
                .AddWords("' hat keinen Abschnitt [Ruler] und damit keine Marker; die Ausgabe "
                          "hat keine Kapitel."),
            PassedOverNote("/m/edit.kdenlive", formats::NoMarkerSection{}, 0));
}

}  // namespace
}  // namespace chapmark
