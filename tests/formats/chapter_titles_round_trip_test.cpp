// Titles through every format that carries them: each writer's list read back by its own
// reader, and each reader's chapters written by every writer and read back again.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/chapter.h"
#include "formats/chapter_formats.h"
#include "formats/chapter_titles.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

// UTF-8, the bytes that formats escape, quotes, YouTube's optional separators, a long one, a line
// break, and none.
const std::vector<std::string> kTitles = {
    "\xC3\x9C"
    "berblick \xE2\x98\x83 \xF0\x9F\x8E\xAC",
    "=;#\\&<>",
    "a=b;c#d\\",
    "\"quoted\" and 'single'",
    "- leading dash",
    "\xE2\x80\x93",
    "| bar \xE2\x80\x94 dash -",
    "&amp; &#60; &lt",
    std::string(1000, 'x'),
    "line\nbreak\r\nand CR\r",
    "",
};

// The formats that are read and written and hold titles.
std::vector<const ChapterFormat*> TitledFormats() {
  std::vector<const ChapterFormat*> formats;
  for (const ChapterFormat& format : ChapterFormats()) {
    if (format.titles && format.reader != nullptr && format.writer != nullptr) {
      formats.push_back(&format);
    }
  }
  return formats;
}

// What `format` keeps of `title`, the first chapter's, as its tools read it. An empty title is
// the chapter's number. ffmpeg reads a blank after a final backslash, which would otherwise
// escape the line end. JSON escapes every byte it cannot hold as it is. The others write a
// chapter a line, a line break in a title a blank, and mp4chaps cuts the blanks at the end of a
// line; a CUE sheet, which cannot escape a quote, writes it as an apostrophe; Resolve's marker
// line cannot hold a "|"; the lists of a time and a title lose the blanks before the title.
std::string Kept(const ChapterFormat& format, const std::string& title) {
  if (title.empty()) {
    return ChapterTitle(1);
  }
  if (format.name == "ffmetadata") {
    return title.ends_with('\\') ? title + " " : title;
  }
  if (format.name == "podcast") {
    return title;
  }
  std::string line = OneLineTitle(title);
  if (format.name == "mp4chaps") {
    line.erase(line.find_last_not_of(" \t") + 1);
  }
  if (format.name == "mp4chaps" || format.name == "youtube") {
    line.erase(0, line.find_first_not_of(" \t"));
  }
  if (format.name == "cue") {
    std::ranges::replace(line, '"', '\'');
  }
  if (format.name == "resolve") {
    std::ranges::replace(line, '|', ' ');
  }
  return line;
}

// Two chapters, the first titled `title`, the film's length that formats with ends need and the
// media a CUE sheet names.
ChapterList Titled(const std::string& title) {
  return {.chapters =
              {{.start = 0, .end = {}, .title = title, .colour = {}, .note = {}},
               {.start = kTicksPerSecond, .end = {}, .title = "second", .colour = {}, .note = {}}},
          .length = 2 * kTicksPerSecond,
          .media = "film.wav"};
}

// The title of the first chapter of `list` once written in `format` and read back.
std::string ReadBack(const ChapterFormat& format, const ChapterList& list) {
  const ChapterList back =
      format.reader(WriteChapterList(format, list, kPalFrameRate), kPalFrameRate).list;
  EXPECT_EQ(2u, back.chapters.size()) << format.name;
  EXPECT_EQ("second", back.chapters.at(1).title) << format.name;
  return back.chapters.at(0).title;
}

TEST(TitlesTest, EveryFormatReadsBackTheTitlesItWrites) {
  ASSERT_EQ(9u, TitledFormats().size());
  for (const ChapterFormat* format : TitledFormats()) {
    for (const std::string& title : kTitles) {
      EXPECT_EQ(Kept(*format, title), ReadBack(*format, Titled(title)))
          << format->name << ": " << title.substr(0, 40);
    }
  }
}

TEST(TitlesTest, PassFromEveryReaderToEveryWriter) {
  for (const ChapterFormat* from : TitledFormats()) {
    for (const ChapterFormat* to : TitledFormats()) {
      for (const std::string& title : kTitles) {
        ChapterList read =
            from->reader(WriteChapterList(*from, Titled(title), kPalFrameRate), kPalFrameRate).list;
        read.length = 2 * kTicksPerSecond;
        read.media = "film.wav";
        EXPECT_EQ(Kept(*to, Kept(*from, title)), ReadBack(*to, read))
            << from->name << " -> " << to->name << ": " << title.substr(0, 40);
      }
    }
  }
}

constexpr Ticks kMillisecond = kTicksPerSecond / 1000;

Chapter At(Ticks start, std::optional<Ticks> end, std::string title) {
  return {.start = start, .end = end, .title = std::move(title), .colour = {}, .note = {}};
}

// Each reader keeps the titles of its format with their escaping undone, and the ends where
// its format has them.
TEST(ReadersTest, KeepTitlesAndEnds) {
  struct Case {
    const char* format;
    std::string list;
    std::vector<Chapter> chapters;
  };
  for (const Case& c : {
           Case{"ffmetadata",
                ";FFMETADATA1\ntitle=film\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\n"
                "title=a\\=b\\;c\\#d\\\\e\\\nf\nTITLE=last wins, any case\n;title=comment\n"
                "[STREAM]\ntitle=a stream's\n[CHAPTER]\nSTART=1500000000\nEND=2000000000\n",
                {At(0, 1500 * kMillisecond, "last wins, any case"),
                 At(1500 * kMillisecond, 2 * kTicksPerSecond, "")}},
           Case{"ffmetadata",
                ";FFMETADATA1\n[CHAPTER]\nSTART=0\nEND=0\nti\\tle=x=\\\ny\n",
                {At(0, 0, "x=\ny")}},
           Case{"ogm",
                "CHAPTER01=00:00:01.000\nCHAPTER01NAME= Intro = x \nCHAPTER02=00:00:02.000\n"
                "CHAPTER02NAME=\n",
                {At(kTicksPerSecond, std::nullopt, " Intro = x "),
                 At(2 * kTicksPerSecond, std::nullopt, "")}},
           Case{"webvtt",
                "WEBVTT\n\nname\n00:01.000 --> 00:02.500\nTom &amp; Jerry &lt;3 &#x263A;&#9731;"
                "&nbsp;&bogus; &#xD800;\nsecond line\n\n00:03.000 --> 00:04.000\n",
                {At(kTicksPerSecond, 2500 * kMillisecond,
                    "Tom & Jerry <3 \xE2\x98\xBA\xE2\x98\x83\xC2\xA0&bogus; &#xD800;\n"
                    "second line"),
                 At(3 * kTicksPerSecond, 4 * kTicksPerSecond, "")}},
           Case{"youtube",
                "0:00 - Intro\n0:10\t\tTwo blanks\n0:20\n1:00 -- x\n",
                {At(0, std::nullopt, "Intro"), At(10 * kTicksPerSecond, std::nullopt, "Two blanks"),
                 At(20 * kTicksPerSecond, std::nullopt, ""),
                 At(60 * kTicksPerSecond, std::nullopt, "-- x")}},
           Case{
               "podcast",
               "{\"chapters\": [{\"startTime\": 1, \"endTime\": 2.5, \"title\": \" a\\\"\\\\\\n\"},"
               " {\"startTime\": 3, \"toc\": false}]}",
               {At(kTicksPerSecond, 2500 * kMillisecond, " a\"\\\n"),
                At(3 * kTicksPerSecond, std::nullopt, "")}},
           Case{"mp4chaps",
                "00:00:01.5 \tIntro  x \n00:00:02.000\n",
                {At(1500 * kMillisecond, std::nullopt, "Intro  x"),
                 At(2 * kTicksPerSecond, std::nullopt, "")}},
       }) {
    EXPECT_EQ((ChapterList{.chapters = c.chapters, .length = std::nullopt, .media = {}}),
              FindChapterFormat(c.format).reader(c.list, kPalFrameRate).list)
        << c.format << ": " << c.list;
  }
}

// A writer with ends writes each chapter's own, then the next start, then the film's length;
// the others drop them.
TEST(WritersTest, WriteOwnEndsAndTitles) {
  const ChapterList list{
      .chapters = {At(0, 500 * kMillisecond, "a&b"), At(kTicksPerSecond, std::nullopt, ""),
                   At(2 * kTicksPerSecond, std::nullopt, "<c>")},
      .length = 3 * kTicksPerSecond,
      .media = {}};
  EXPECT_EQ(
      "WEBVTT\n\n00:00:00.000 --> 00:00:00.500\na&amp;b\n\n00:00:01.000 --> 00:00:02.000\n"
      "Chapter 02\n\n00:00:02.000 --> 00:00:03.000\n&lt;c&gt;\n",
      WriteChapterList(FindChapterFormat("webvtt"), list, kPalFrameRate));
  EXPECT_EQ("00:00:00.000 a&b\n00:00:01.000 Chapter 02\n00:00:02.000 <c>\n",
            WriteChapterList(FindChapterFormat("mp4chaps"), list, kPalFrameRate));
}

TEST(TitlesTest, ThatAreNotUtf8AreRefusedNamingTheLine) {
  struct Case {
    const char* format;
    std::string list;
    std::string line;
  };
  const std::string latin1 = "Gr\xFC\xDF";
  for (const Case& c : {
           Case{"ffmetadata", ";FFMETADATA1\n[CHAPTER]\nSTART=0\nEND=0\ntitle=" + latin1 + "\n",
                "title=" + latin1},
           Case{"ogm", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=" + latin1 + "\n",
                "CHAPTER01NAME=" + latin1},
           Case{"webvtt", "WEBVTT\n\n00:00.000 --> 00:01.000\n" + latin1 + "\n", latin1},
           Case{"youtube", "0:00 " + latin1 + "\n", "0:00 " + latin1},
           Case{"mp4chaps", "00:00:00.000 " + latin1 + "\n", "00:00:00.000 " + latin1},
           // An overlong form, a surrogate, past U+10FFFF, a cut character.
           Case{"youtube", "0:00 \xC0\xAF\n", "0:00 \xC0\xAF"},
           Case{"youtube", "0:00 \xED\xA0\x80\n", "0:00 \xED\xA0\x80"},
           Case{"youtube", "0:00 \xF4\x90\x80\x80\n", "0:00 \xF4\x90\x80\x80"},
           Case{"youtube", "0:00 \xE2\x98\n", "0:00 \xE2\x98"},
       }) {
    const auto error = testutil::ErrorRaisedBy(
        [&c] { FindChapterFormat(c.format).reader(c.list, kPalFrameRate); });
    EXPECT_EQ((testutil::RaisedError{ErrorKind::EConvertError,
                                     "'" + c.line +
                                         "' hat einen Titel, der kein UTF-8 ist; gelesen werden "
                                         "Titel in UTF-8"}),
              error)
        << c.format;
  }
}

}  // namespace
}  // namespace chapmark::formats
