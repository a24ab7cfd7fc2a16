// Each conversion run in this process, as the driver runs it at the end of the options: what
// it writes to standard output and which files the directory holds afterwards.

#include "program/conversions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "console/console.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/scoped_temp_dir.h"

namespace chapmark {
namespace {

using Files = std::map<std::string, std::string>;

// The positions are spread over two keys, and MarkerNo counts all three of them.
constexpr std::string_view kProject =
    "[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=4\r\nMarkerPosition0=1200 2400 \r\n"
    "MarkerPosition1=30000\r\nMarkerNo=3\r\n";

// The conversion as the command lines without options and with -r run it: from the project to
// the DVD list, and back.
void ToChapters() {
  ConvertChapters();
}
void ToProject() {
  ConversionOptions options;
  options.from = &formats::DefaultChapterFormat();
  options.to = &formats::ProjectFormat();
  ConvertChapters(options);
}

class ConversionTest : public testing::Test {
 protected:
  // Runs `convert` with `input`, a name in the test's directory, as the one non-option.
  std::string Run(const std::function<void()>& convert, const std::string& input) {
    // The arguments are globals that outlast a test, so each run sets them anew. With optind at 1
    // the path is the first non-option; it leads into dir_, where the tests look for the output.
    getoptlib::argv = {};
    getoptlib::argv[0] = "chapmark";
    getoptlib::argv[1] = dir_ / input;
    getoptlib::argc = 2;
    getoptlib::optind = 1;
    // Must stand before convert(), or the capture would miss what that writes. When convert()
    // throws, no text is returned and the error passes on to the test.
    const console::CapturedOutput output;
    convert();
    return output.Text();
  }

  // Takes in the whole directory, so that a comparison also fails on a stray file or a changed
  // input.
  Files FilesInDirectory() const {
    Files files;
    for (const std::string& name : dir_.Names()) {
      files[name] = testutil::ContentsOf(dir_ / name);
    }
    return files;
  }

  testutil::ScopedTempDir dir_;
};

// The name movie_chapters.txt is taken, so the list goes to the one with -1 and the old file keeps
// its text. At 1200 a frame, 1200 and 2400 become frames 1 and 2, and 30000 becomes one second.
TEST_F(ConversionTest, ProjectToChaptersWritesATimeCodeForEachPosition) {
  dir_.WriteFile("movie.wbp", kProject);
  dir_.WriteFile("movie_chapters.txt", "mine");
  EXPECT_EQ("", Run(ToChapters, "movie.wbp"));
  EXPECT_EQ((Files{{"movie.wbp", std::string(kProject)},
                   {"movie_chapters.txt", "mine"},
                   {"movie_chapters-1.txt", "00:00:00:01\r\n00:00:00:02\r\n00:00:01:00\r\n"}}),
            FilesInDirectory());
}

// The two spaces leave an empty field between 1200 and 2400, which is no number. The output file
// stays behind with nothing in it, not even the time code of the good 1200.
TEST_F(ConversionTest, ProjectToChaptersLeavesTheEmptyListWhenAMarkerFails) {
  const std::string project = "[Ruler]\r\nMarkerPosition0=1200  2400\r\n";
  dir_.WriteFile("movie.wbp", project);
  EXPECT_EQ(testutil::ConvertError(""),
            testutil::ErrorRaisedBy([this] { Run(ToChapters, "movie.wbp"); }));
  EXPECT_EQ((Files{{"movie.wbp", project}, {"movie_chapters.txt", ""}}), FilesInDirectory());
}

// The project beside the list stays as it is; the result goes to movie_dvdlab.wbp. The old
// MarkerPosition1 is gone there although the new markers fill only one key, while Zoom and
// [Project] are kept.
TEST_F(ConversionTest, ChaptersToProjectReplacesTheMarkersOfTheProject) {
  const std::string list = "00:00:01:00\r\n00:00:02:00\r\n";
  dir_.WriteFile("movie.wbp", kProject);
  dir_.WriteFile("movie.txt", list);
  EXPECT_EQ("", Run(ToProject, "movie.txt"));
  EXPECT_EQ((Files{{"movie.wbp", std::string(kProject)},
                   {"movie.txt", list},
                   {"movie_dvdlab.wbp",
                    "[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=4\r\nMarkerNo=2\r\n"
                    "MarkerPosition0=30000 60000 \r\n"}}),
            FilesInDirectory());
}

// With no movie.wbp beside the list the run prints a message but goes on, and the new file holds
// [Ruler] alone.
TEST_F(ConversionTest, ChaptersToProjectWithoutProjectMakesOneOfTheMarkersAlone) {
  const std::string list = "00:00:01:00\r\n";
  dir_.WriteFile("movie.txt", list);
  EXPECT_EQ("Ausgabedatei existiert nicht" + std::string(platform::ConsoleLineEnd()),
            Run(ToProject, "movie.txt"));
  EXPECT_EQ((Files{{"movie.txt", list},
                   {"movie_dvdlab.wbp", "[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30000 \r\n"}}),
            FilesInDirectory());
}

TEST_F(ConversionTest, ChaptersToProjectMakesNothingWhenALineFails) {
  const std::string list = "00:00:01:00\r\n00:00:-01:00\r\n";
  dir_.WriteFile("movie.wbp", kProject);
  dir_.WriteFile("movie.txt", list);
  EXPECT_EQ(testutil::RangeError(),
            testutil::ErrorRaisedBy([this] { Run(ToProject, "movie.txt"); }));
  EXPECT_EQ((Files{{"movie.wbp", std::string(kProject)}, {"movie.txt", list}}), FilesInDirectory());
}

}  // namespace
}  // namespace chapmark
