#include "program/driver.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "errors/error.h"
#include "formats/chapter_formats.h"
#include "formats/film_duration.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/path_names.h"
#include "ownutils/version_string.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

// The leading ":" makes the scanner tell a missing value (":") from an unknown letter ("?").
constexpr const char* kOptionLetters = ":hrvf:nd:";

// The choices the options make, taken as they come and made sense of only at the end: the
// frames of "-d" depend on a "-n" that may follow it, and a "-h" after a bad value still shows
// the usage text.
struct Choices {
  bool reverseDirection = false;
  std::optional<std::string> formatName;
  bool ntsc = false;
  std::optional<std::string> duration;
};

void RunConversion(const Choices& choices) {
  const formats::ChapterFormat& format = choices.formatName
                                             ? formats::FindChapterFormat(*choices.formatName)
                                             : formats::DefaultChapterFormat();
  const formats::FrameRate rate = choices.ntsc ? formats::kNtscFrameRate : formats::kPalFrameRate;
  if (choices.reverseDirection) {
    ConvertChaptersToProject(format, rate);
    return;
  }
  formats::ChapterTiming timing{.rate = rate, .duration = std::nullopt};
  if (choices.duration) {
    timing.duration = formats::ReadFilmDuration(*choices.duration, rate);
  }
  ConvertProjectToChapters(format, timing);
}

}  // namespace

void RunDriver() {
  using getoptlib::argv;
  getoptlib::opterr = false;
  Choices choices;
  for (;;) {
    switch (getoptlib::getopt(getoptlib::argc, argv, getoptlib::kHighestArgumentIndex,
                              kOptionLetters)) {
      case 'h':
        help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
        return;
      case 'v':
        console::WriteLine(console::Text(ownUtils::GetVersionString()));
        return;
      case 'r':
        choices.reverseDirection = true;
        break;
      case 'f':
        choices.formatName = getoptlib::optarg;
        break;
      case 'n':
        choices.ntsc = true;
        break;
      case 'd':
        choices.duration = getoptlib::optarg;
        break;
      case ':':
        RaiseInvalidInput(console::Text("Die Option -")
                              .AddUserBytes(std::string(1, getoptlib::optopt))
                              .AddWords(" braucht einen Wert"));
      case -1:
        RunConversion(choices);
        return;
      default:  // '?': the scanner knows no other result for these letters
        console::WriteLine(console::Text("Unknown option!"));
        return;
    }
  }
}

}  // namespace chapmark
