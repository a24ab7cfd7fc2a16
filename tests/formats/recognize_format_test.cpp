// Recognising a file's format from its contents: the signs of each format, the ties the
// extension breaks, and the files no format, or more than one, fits.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "formats/chapter_formats.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

// Rows for a recognised file leave `error` out, which its default allows. A refused row gives an
// empty `format` and the full message, so each row states one outcome.
struct RecognizeCase {
  const char* what;
  std::string text;
  std::string extension;
  std::string format;  ///< empty: refused with `error`
  std::string error = {};
  friend void PrintTo(const RecognizeCase& row, std::ostream* out) { *out << row.what; }
};

// `text`, ASCII, in UTF-16 little-endian without the mark, as Premiere may save it.
std::string Utf16LittleEndian(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    // The braces pass two characters as a list, so the NUL is appended like any other byte. As a C
    // string it would end the text and be lost. A zero high byte is right only for ASCII, hence
    // the limit on `text`.
    bytes.append({c, '\0'});
  }
  return bytes;
}

class RecognizeFormatTest : public testing::TestWithParam<RecognizeCase> {};

TEST_P(RecognizeFormatTest, FindsTheOneFormatWhoseSignsTheFileBears) {
  const RecognizeCase& row = GetParam();
  // Stays empty when recognition throws, which is just what a refused row has in `format`; one
  // comparison thus serves both outcomes.
  std::string found;
  // The text goes in as bytes beside the extension alone, so no file on disk is needed. The error
  // is caught here and compared below, instead of ending the test.
  const auto error = testutil::ErrorRaisedBy(
      [&row, &found] { found = RecognizeFormat(row.text, row.extension).name; });
  EXPECT_EQ(row.format, found);
  // The expected error follows from `format`: an empty one calls for the row's message, any other
  // for no error at all. A recognised file that also raised something would fail here.
  EXPECT_EQ(row.format.empty() ? std::optional(testutil::InvalidInput(row.error)) : std::nullopt,
            error);
}

// The message when nothing fits. When several formats fit, the message names them instead, so the
// two kinds of refusal cannot be mistaken for each other.
const std::string kNone =
    "Das Format der Eingabe ist nicht zu erkennen; die Option --from nennt es";

// Contents decide first and the extension only settles a tie: podcast chapters named .txt are
// still podcast. Many ties come from adding "0:10 x", a line that fits youtube, to another
// format's text. ".cue" and ".WBP", in any case, then pick their format; ".list" picks none, and
// ".txt" does not help between ogm and youtube. The message names the formats in a fixed order,
// not by their place in the text: youtube comes before wbp though [Ruler] stands first. A time
// must begin its line, so "world 0:10" fits nothing.
INSTANTIATE_TEST_SUITE_P(
    Signs, RecognizeFormatTest,
    testing::Values(
        RecognizeCase{"project", "[Project]\r\nName=x\r\n[Ruler]\r\nMarkerPosition0=0 \r\n", ".wbp",
                      "wbp"},
        RecognizeCase{"project section as the profile functions read it",
                      "\xEF\xBB\xBF  [ rULER ]  \n", "", "wbp"},
        RecognizeCase{"ffmetadata", ";FFMETADATA1\n[CHAPTER]\nSTART=0\nEND=0\n", ".txt",
                      "ffmetadata"},
        RecognizeCase{"ffmetadata with a byte-order mark", "\xEF\xBB\xBF;FFMETADATA1\n", "",
                      "ffmetadata"},
        RecognizeCase{"webvtt", "WEBVTT - chapters\n\n00:00.000 --> 00:01.000\nA\n", ".vtt",
                      "webvtt"},
        RecognizeCase{"ogm", "\xEF\xBB\xBF\nCHAPTER01=00:00:00.000\nCHAPTER01NAME=A\n", ".txt",
                      "ogm"},
        RecognizeCase{"dvdlab", "00:00:00:00\r\n00:01:00:00\r\n", ".txt", "dvdlab"},
        RecognizeCase{"dvdlab in drop-frame labels", "00:10:00;18\r\n", ".txt", "dvdlab"},
        RecognizeCase{"youtube description", "Our trip!\n\n0:00 Start\n1:30 Beach\n", ".txt",
                      "youtube"},
        RecognizeCase{"youtube in brackets", "[0:00] Start\n", "", "youtube"},
        RecognizeCase{"mp4chaps", "# chapters\n00:00:00.000 Start\n00:01:00.500 Next\n", ".txt",
                      "mp4chaps"},
        RecognizeCase{"podcast chapters",
                      "{\"version\": \"1.2.0\", \"chapters\": [{\"startTime\": 0}]}", ".json",
                      "podcast"},
        RecognizeCase{"podcast chapters after other keys, whatever the extension",
                      "\xEF\xBB\xBF {\"waypoints\": [{\"chapters\": []}],\n\"chapters\": "
                      "[{\"title\": \"0:10 x\", \"startTime\": 10}]}",
                      ".txt", "podcast"},
        RecognizeCase{"audacity labels",
                      "0.000000\t0.000000\tIntro\n\\\t1\t2\n263,602823\t270\tB\n", ".txt",
                      "audacity"},
        RecognizeCase{"cue sheet named .txt, as mkvmerge reads it",
                      "\xEF\xBB\xBF"
                      "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n",
                      ".txt", "cue"},
        RecognizeCase{
            "resolve marker edl",
            "TITLE: Timeline 1\r\nFCM: NON-DROP FRAME\r\n\r\n001  001      V     C        "
            "01:00:00:00 01:00:00:01 01:00:00:00 01:00:00:01  \r\n |C:ResolveColorBlue "
            "|M:Intro |D:1\r\n",
            ".edl", "resolve"},
        RecognizeCase{"premiere marker list, UTF-16 without its mark",
                      Utf16LittleEndian("H\tD\tI\tO\tL\tT\t\na\t\t00:00:00:00\t00:00:00:00\t\n"),
                      ".csv", "premiere"},
        RecognizeCase{"an edl without markers is no list of Resolve's",
                      "TITLE: cut\nFCM: NON-DROP FRAME\n\n001  AX V C 00:00:00:00 00:00:01:00 "
                      "01:00:00:00 01:00:01:00\n",
                      ".edl", "", kNone},
        RecognizeCase{"resolve and a youtube line",
                      "FCM: NON-DROP FRAME\n0:10 x\n001  001 V C "
                      "00:00:00:00 00:00:00:01 00:00:00:00 00:00:00:01\n |C:x |M:a |D:1\n",
                      "", "",
                      "Die Eingabe passt zu den Formaten youtube und resolve; die Option --from "
                      "w\xE4hlt eines"},
        // Ties: the extension breaks one when it names one of the formats that fit.
        RecognizeCase{"cue sheet and a youtube line, named .cue",
                      "TRACK 01 AUDIO\nINDEX 01 00:00:00\n0:10 x\n", ".cue", "cue"},
        RecognizeCase{"cue sheet and a youtube line, named otherwise",
                      "TRACK 01 AUDIO\nINDEX 01 00:00:00\n0:10 x\n", ".list", "",
                      "Die Eingabe passt zu den Formaten youtube und cue; die Option --from "
                      "w\xE4hlt eines"},
        RecognizeCase{"project and a youtube line, named .wbp",
                      "[Ruler]\nMarkerPosition0=0 \n0:10 x\n", ".WBP", "wbp"},
        RecognizeCase{"project and a youtube line, named otherwise",
                      "[Ruler]\nMarkerPosition0=0 \n0:10 x\n", ".ini", "",
                      "Die Eingabe passt zu den Formaten youtube und wbp; die Option --from "
                      "w\xE4hlt eines"},
        RecognizeCase{"ogm and youtube, both .txt", "CHAPTER01=00:00:00.000\n0:10 x\n", ".txt", "",
                      "Die Eingabe passt zu den Formaten ogm und youtube; die Option --from "
                      "w\xE4hlt eines"},
        RecognizeCase{"webvtt and youtube", "WEBVTT\n\n00:00.000 --> 00:01.000\n0:10 x\n", "", "",
                      "Die Eingabe passt zu den Formaten webvtt und youtube; die Option --from "
                      "w\xE4hlt eines"},
        RecognizeCase{"podcast chapters that go on as a youtube list, named .json",
                      "{\"chapters\": [{\"startTime\": 0}\n0:10 x\n", ".json", "podcast"},
        RecognizeCase{"podcast chapters that go on as a youtube list, named otherwise",
                      "{\"chapters\": [{\"startTime\": 0}\n0:10 x\n", "", "",
                      "Die Eingabe passt zu den Formaten youtube und podcast; die Option --from "
                      "w\xE4hlt eines"},
        // Refusals: nothing fits.
        RecognizeCase{"empty", "", ".txt", "", kNone},
        RecognizeCase{"prose", "Hello\nworld 0:10\n", ".txt", "", kNone},
        RecognizeCase{"matroska is only written",
                      "<?xml version=\"1.0\"?>\n<Chapters>\n</Chapters>\n", ".xml", "", kNone},
        RecognizeCase{"json without chapters", "{\"version\": \"1.2.0\"}", ".json", "", kNone},
        RecognizeCase{"labels with blanks for tabs", "0.000000 0.000000 Intro\n", ".txt", "",
                      kNone},
        RecognizeCase{"times without a shape", "1:2:3\n0:1 x\n00:00:1 x\n", ".txt", "", kNone}),
    [](const testing::TestParamInfo<RecognizeCase>& row) {
      // GoogleTest takes only letters, digits and underscores in a parameterised test's name, so
      // the free text of `what` is rewritten: "youtube in brackets" becomes youtube_in_brackets.
      // The names must also stay distinct; two descriptions that differ only in punctuation would
      // end up the same, and GoogleTest refuses duplicates.
      std::string name;
      // The temporary string is itself the range of the loop, so it lives until the loop ends.
      for (const char c : std::string(row.param.what)) {
        // std::isalnum is defined only for values of unsigned char and EOF; a plain char may be
        // negative, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

}  // namespace
}  // namespace chapmark::formats
