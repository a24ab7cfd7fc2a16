#include "program/driver.h"

#include <array>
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
constexpr const char* kOptionLetters = ":hrvf:nd:o:p:";

// The long forms of the letters. "--help" is not among them: it has always been an unknown
// option, answered with "Unknown option!", and scripts may rely on that.
constexpr std::array kLongOptions{
    getoptlib::LongOption{"version", 'v', false}, getoptlib::LongOption{"reverse", 'r', false},
    getoptlib::LongOption{"format", 'f', true},   getoptlib::LongOption{"ntsc", 'n', false},
    getoptlib::LongOption{"duration", 'd', true}, getoptlib::LongOption{"output", 'o', true},
    getoptlib::LongOption{"project", 'p', true},
};

// The choices the options make, taken as they come and made sense of only at the end: the
// frames of "-d" depend on a "-n" that may follow it, and a "-h" after a bad value still shows
// the usage text.
struct Choices {
  bool reverseDirection = false;
  std::optional<std::string> formatName;
  bool ntsc = false;
  std::optional<std::string> duration;
  std::optional<std::string> output;
  std::optional<std::string> project;
};

[[noreturn]] void RaiseMissingValue(char letter) {
  RaiseInvalidInput(console::Text("Die Option -")
                        .AddUserBytes(std::string(1, letter))
                        .AddWords(" braucht einen Wert"));
}

// The value of the option just scanned. An empty one ("--output=", or "" as the next argument)
// names nothing, and taken for a name it would fail late and obscurely, or not at all.
std::string OptionValue(char letter) {
  if (getoptlib::optarg.empty()) {
    RaiseMissingValue(letter);
  }
  return getoptlib::optarg;
}

void RunConversion(const Choices& choices) {
  ConversionOptions options;
  if (choices.formatName) {
    options.format = &formats::FindChapterFormat(*choices.formatName);
  }
  options.timing.rate = choices.ntsc ? formats::kNtscFrameRate : formats::kPalFrameRate;
  options.output = choices.output;
  options.project = choices.project;
  // Standard output carries the output's data alone; the program's lines go to standard error.
  std::optional<console::MessagesToStandardError> messages;
  if (options.output == kStandardStream) {
    messages.emplace();
  }
  if (choices.project && !choices.reverseDirection) {
    RaiseInvalidInput(console::Text("Die Option -p gilt nur mit -r"));
  }
  // Every value is checked in either direction, before any file is read, even where the
  // direction has no use for it.
  if (choices.duration) {
    options.timing.duration = formats::ReadFilmDuration(*choices.duration, options.timing.rate);
  }
  if (choices.reverseDirection) {
    ConvertChaptersToProject(options);
    return;
  }
  ConvertProjectToChapters(options);
}

}  // namespace

void RunDriver() {
  using getoptlib::argv;
  getoptlib::opterr = false;
  Choices choices;
  for (;;) {
    switch (getoptlib::getopt(getoptlib::argc, argv, getoptlib::kHighestArgumentIndex,
                              kOptionLetters, kLongOptions)) {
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
        choices.formatName = OptionValue('f');
        break;
      case 'n':
        choices.ntsc = true;
        break;
      case 'd':
        choices.duration = OptionValue('d');
        break;
      case 'o':
        choices.output = OptionValue('o');
        break;
      case 'p':
        choices.project = OptionValue('p');
        break;
      case ':':
        RaiseMissingValue(getoptlib::optopt);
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
