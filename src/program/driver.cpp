#include "program/driver.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_formats.h"
#include "formats/film_duration.h"
#include "formats/frame_rate.h"
#include "formats/marker_colour.h"
#include "formats/time_code.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/path_names.h"
#include "ownutils/version_string.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

// The leading ":" makes the scanner tell a missing value (":") from an unknown letter ("?").
constexpr const char* kOptionLetters = ":hrvf:nd:o:p:";

// What the scanner gives for the options that have a long form alone; no letter gives it, as
// neither is in `kOptionLetters`.
constexpr char kFromOption = 'F';
constexpr char kToOption = 'T';
constexpr char kMediaOption = 'M';
constexpr char kFpsOption = 'R';
constexpr char kTimelineStartOption = 'S';
constexpr char kColourOption = 'C';

// The long forms of the letters. "--help" is not among them: it has always been an unknown
// option, answered with "Unknown option!", and scripts may rely on that.
constexpr std::array kLongOptions{
    getoptlib::LongOption{"version", 'v', false},
    getoptlib::LongOption{"reverse", 'r', false},
    getoptlib::LongOption{"format", 'f', true},
    getoptlib::LongOption{"ntsc", 'n', false},
    getoptlib::LongOption{"duration", 'd', true},
    getoptlib::LongOption{"output", 'o', true},
    getoptlib::LongOption{"project", 'p', true},
    getoptlib::LongOption{"from", kFromOption, true},
    getoptlib::LongOption{"to", kToOption, true},
    getoptlib::LongOption{"media", kMediaOption, true},
    getoptlib::LongOption{"fps", kFpsOption, true},
    getoptlib::LongOption{"timeline-start", kTimelineStartOption, true},
    getoptlib::LongOption{"colour", kColourOption, true},
};

// The choices the options make, taken as they come and made sense of only at the end: the
// frames of "-d" depend on a "-n" that may follow it, and a "-h" after a bad value still shows
// the usage text.
struct Choices {
  bool reverseDirection = false;
  std::optional<std::string> formatName;
  std::optional<std::string> fromName;
  std::optional<std::string> toName;
  bool ntsc = false;
  std::optional<std::string> fps;
  std::optional<std::string> timelineStart;
  std::optional<std::string> colour;
  std::optional<std::string> duration;
  std::optional<std::string> output;
  std::optional<std::string> project;
  std::optional<std::string> media;
};

// The name of the option whose code the scanner gives as `code`: its letter, or its long name
// where it has no letter.
std::string OptionName(char code) {
  for (const getoptlib::LongOption& option : kLongOptions) {
    if (option.letter == code &&
        std::string_view(kOptionLetters).find(code) == std::string_view::npos) {
      return std::string("-").append(option.name);
    }
  }
  return std::string(1, code);
}

[[noreturn]] void RaiseMissingValue(char code) {
  RaiseInvalidInput(
      language::Message("Die Option -%s braucht einen Wert", {language::User(OptionName(code))}));
}

// The value of the option just scanned. An empty one ("--output=", or "" as the next argument)
// names nothing, and taken for a name it would fail late and obscurely, or not at all.
std::string OptionValue(char code) {
  if (getoptlib::optarg.empty()) {
    RaiseMissingValue(code);
  }
  return getoptlib::optarg;
}

// The format of the run's direction that -f and its long form `longName` (`longValue`) name,
// or nothing when neither does. Both must name the same.
const formats::ChapterFormat* NamedFormat(const Choices& choices,
                                          const std::optional<std::string>& longValue,
                                          std::string_view longName) {
  const formats::ChapterFormat* letter =
      choices.formatName ? &formats::FindChapterFormat(*choices.formatName) : nullptr;
  const formats::ChapterFormat* named =
      longValue ? &formats::FindChapterFormat(*longValue) : nullptr;
  if (letter != nullptr && named != nullptr && letter != named) {
    RaiseInvalidInput(language::Message(
        "Die Optionen -f und --%s nennen verschiedene Formate: %s und %s",
        {language::Words(longName), language::Words(letter->name), language::Words(named->name)}));
  }
  return named != nullptr ? named : letter;
}

// The formats of the run: -f names the list of its direction, --from and --to either end.
// Without them a run goes from the project to the DVD list, or back with -r.
void ChooseFormats(const Choices& choices, ConversionOptions& options) {
  if (choices.reverseDirection) {
    const formats::ChapterFormat* from = NamedFormat(choices, choices.fromName, "from");
    options.from = from != nullptr ? from : &formats::DefaultChapterFormat();
    options.to = &formats::ProjectFormat();
    if (choices.toName && &formats::FindChapterFormat(*choices.toName) != options.to) {
      RaiseInvalidInput(
          language::Message("Die Option -r schreibt ein Projekt (%s), --to nennt %s",
                            {language::Words(options.to->name),
                             language::Words(formats::FindChapterFormat(*choices.toName).name)}));
    }
    return;
  }
  const formats::ChapterFormat* to = NamedFormat(choices, choices.toName, "to");
  options.to = to != nullptr ? to : &formats::DefaultChapterFormat();
  // With --to alone the input's format is recognised from its contents.
  options.from = choices.fromName ? &formats::FindChapterFormat(*choices.fromName)
                 : choices.toName ? nullptr
                                  : &formats::ProjectFormat();
}

// The rate of --fps, or of -n, which says --fps=29.97; both must name the same.
void ChooseFrameRate(const Choices& choices, ConversionOptions& options) {
  options.rate = choices.ntsc ? formats::kNtscFrameRate : formats::kPalFrameRate;
  options.rateNamed = choices.ntsc || choices.fps;
  if (!choices.fps) {
    return;
  }
  const formats::FrameRate named = formats::ReadFrameRate(*choices.fps);
  if (choices.ntsc && named != options.rate) {
    RaiseInvalidInput(language::Message("Die Option -n sagt --fps=29.97, --fps nennt %s",
                                        {language::User(*choices.fps)}));
  }
  options.rate = named;
}

void RunConversion(const Choices& choices) {
  ConversionOptions options;
  ChooseFormats(choices, options);
  ChooseFrameRate(choices, options);
  options.output = choices.output;
  options.project = choices.project;
  options.media = choices.media;
  // Standard output carries the output's data alone; the program's lines go to standard error.
  std::optional<console::MessagesToStandardError> messages;
  if (options.output == kStandardStream) {
    messages.emplace();
  }
  if (choices.project && options.to->merge == nullptr) {
    RaiseInvalidInput(language::Message("Die Option -p gilt nur mit -r", {}));
  }
  // Every value is checked whatever the run, before any file is read, even where the output
  // has no use for it: a project has no ends.
  if (choices.duration) {
    options.length = formats::ReadFilmDuration(*choices.duration, options.rate);
  }
  if (choices.timelineStart) {
    options.timelineStart = formats::ReadTimeCode(*choices.timelineStart, options.rate);
  }
  if (choices.colour) {
    options.colour = formats::ReadMarkerColour(*choices.colour);
  }
  ConvertChapters(options);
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
      case kFromOption:
        choices.fromName = OptionValue(kFromOption);
        break;
      case kToOption:
        choices.toName = OptionValue(kToOption);
        break;
      case kMediaOption:
        choices.media = OptionValue(kMediaOption);
        break;
      case kFpsOption:
        choices.fps = OptionValue(kFpsOption);
        break;
      case kTimelineStartOption:
        choices.timelineStart = OptionValue(kTimelineStartOption);
        break;
      case kColourOption:
        choices.colour = OptionValue(kColourOption);
        break;
      case ':':
        RaiseMissingValue(getoptlib::optopt);
      case -1:
        RunConversion(choices);
        return;
      default:  // '?': the scanner knows no other result for these letters
        console::WriteLine(language::Message("Unknown option!", {}));
        return;
    }
  }
}

}  // namespace chapmark
