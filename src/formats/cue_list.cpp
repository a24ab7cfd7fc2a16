#include "formats/cue_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "ownutils/byte_order_mark.h"
#include "ownutils/path_names.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kBlanks = " \t";
// Tracks are numbered with two digits, from 01 to 99.
constexpr std::size_t kMostTracks = 99;
// The keywords of a sheet that say nothing of a chapter's start or title: comments, the people,
// the disc's and tracks' codes, their flags and gaps of silence.
constexpr std::array<std::string_view, 9> kPassedOverKeywords = {
    "REM",  "PERFORMER", "SONGWRITER", "CATALOG", "CDTEXTFILE",
    "ISRC", "FLAGS",     "PREGAP",     "POSTGAP"};
// What the lines of a sheet look like, told when one is refused.
constexpr std::string_view kTrackShape = "TRACK 01 AUDIO";
constexpr std::string_view kIndexShape = "INDEX 01 00:00:00";
constexpr std::string_view kTitleShape = "TITLE \"Titel\"";
constexpr std::string_view kFileShape = "FILE \"film.wav\" WAVE";

// A quoted or bare value of a line and what follows it.
struct LineValue {
  std::string_view value;
  std::string_view after;
};

// The value that `rest` begins with: all up to the line's last quote after an opening one (the
// format has no escape, so a quote inside stays), or the word without quotes; nothing for an
// opening quote alone.
std::optional<LineValue> SplitValue(std::string_view rest) {
  if (!rest.starts_with('"')) {
    const std::size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
    return LineValue{.value = rest.substr(0, end), .after = rest.substr(end)};
  }
  const std::size_t closing = rest.rfind('"');
  if (closing == 0) {
    return std::nullopt;
  }
  return LineValue{.value = rest.substr(1, closing - 1), .after = rest.substr(closing + 1)};
}

// The word at the front of `scanner`, after blanks, which it takes.
std::string_view TakeWord(LineScanner& scanner) {
  const std::string_view rest = scanner.SkipBlanks().Rest();
  const std::string_view word = rest.substr(0, std::min(rest.find_first_of(kBlanks), rest.size()));
  scanner.Skip(word.size());
  return word;
}

// Whether the rest of `scanner` is "nn TYPE", a track's number and type.
bool IsTrack(LineScanner scanner) {
  return !scanner.SkipBlanks().TakeDigits().empty() && scanner.TakeOneOf(kBlanks) &&
         !TakeWord(scanner).empty() && scanner.OnlyBlanksLeft();
}

// An index of a track: its number and its time.
struct CueIndex {
  std::string_view number;
  Ticks time = 0;
};

// The index of the rest of `scanner`, "nn MM:SS:FF"; nothing when it is none.
std::optional<CueIndex> SplitIndex(LineScanner scanner) {
  const std::string_view number = scanner.SkipBlanks().TakeDigits();
  if (number.empty() || !scanner.TakeOneOf(kBlanks)) {
    return std::nullopt;
  }
  const std::string_view minutes = scanner.SkipBlanks().TakeDigits();
  if (!scanner.Take(":")) {
    return std::nullopt;
  }
  const std::string_view seconds = scanner.TakeDigits();
  if (!scanner.Take(":")) {
    return std::nullopt;
  }
  const std::string_view frames = scanner.TakeDigits();
  if (!scanner.OnlyBlanksLeft()) {
    return std::nullopt;
  }
  const std::optional<Ticks> time = FrameClockToTicks(minutes, seconds, frames, kCueFrameRate);
  return time ? std::optional(CueIndex{.number = number, .time = *time}) : std::nullopt;
}

// The title of a "TITLE" line whose value `scanner` holds: in quotes, or the rest of the line
// as mkvmerge reads it; nothing when a quoted one is followed by more than blanks.
std::optional<std::string_view> SplitTitle(LineScanner scanner) {
  const std::string_view rest = scanner.SkipBlanks().Rest();
  if (!rest.starts_with('"')) {
    return rest.substr(0, rest.find_last_not_of(kBlanks) + 1);
  }
  const std::optional<LineValue> quoted = SplitValue(rest);
  if (!quoted || !LineScanner(quoted->after, kBlanks).OnlyBlanksLeft()) {
    return std::nullopt;
  }
  return quoted->value;
}

// The media of a "FILE" line whose value `scanner` holds: the name and a type after it.
std::optional<std::string_view> SplitFile(LineScanner scanner) {
  const std::optional<LineValue> file = SplitValue(scanner.SkipBlanks().Rest());
  if (!file || file->value.empty()) {
    return std::nullopt;
  }
  LineScanner after(file->after, kBlanks);
  return after.TakeOneOf(kBlanks) && !TakeWord(after).empty() && after.OnlyBlanksLeft()
             ? std::optional(file->value)
             : std::nullopt;
}

// The sheet's tracks as its lines are read: the track being read, where it began and whether
// its start was found.
class TrackReader {
 public:
  explicit TrackReader(const std::vector<std::string_view>& lines) : lines_(lines) {}

  ChapterList Read() {
    for (std::size_t index = 0; index < lines_.size(); ++index) {
      ReadLine(index);
    }
    RequireStart();
    return std::move(list_);
  }

 private:
  void ReadLine(std::size_t index) {
    const std::string_view line = lines_[index];
    LineScanner scanner(line, kBlanks);
    const std::string_view keyword = TakeWord(scanner);
    if (keyword.empty() || std::find(kPassedOverKeywords.begin(), kPassedOverKeywords.end(),
                                     keyword) != kPassedOverKeywords.end()) {
      return;
    }
    if (keyword == "TRACK") {
      ReadTrack(index, scanner);
    } else if (keyword == "INDEX") {
      ReadIndex(index, scanner);
    } else if (keyword == "TITLE") {
      ReadTitleLine(index, scanner);
    } else if (keyword == "FILE") {
      ReadFile(index, scanner);
    } else {
      RaiseBadListLine(index + 1, line, kTrackShape);
    }
  }

  void ReadTrack(std::size_t index, LineScanner scanner) {
    if (!IsTrack(scanner)) {
      RaiseBadListLine(index + 1, lines_[index], kTrackShape);
    }
    RequireStart();
    list_.chapters.push_back(
        {.start = 0, .end = std::nullopt, .title = {}, .colour = {}, .note = {}});
    trackLine_ = index;
    started_ = false;
  }

  void ReadIndex(std::size_t index, LineScanner scanner) {
    const std::optional<CueIndex> cueIndex = SplitIndex(scanner);
    if (!cueIndex || list_.chapters.empty()) {
      RaiseBadListLine(index + 1, lines_[index], kIndexShape);
    }
    const std::string_view number = cueIndex->number;
    // Index 1 is where the track starts; the pregap before it (index 0) and the marks inside
    // it (2 to 99) are no chapters.
    const bool first = number.substr(std::min(number.find_first_not_of('0'), number.size())) == "1";
    if (first && started_) {
      RaiseBadListLine(index + 1, lines_[index], kIndexShape);
    }
    if (first) {
      list_.chapters.back().start = cueIndex->time;
      started_ = true;
    }
  }

  void ReadTitleLine(std::size_t index, LineScanner scanner) {
    const std::optional<std::string_view> title = SplitTitle(scanner);
    if (!title) {
      RaiseBadListLine(index + 1, lines_[index], kTitleShape);
    }
    // The sheet's own title, ahead of the tracks, names the album, not a chapter.
    if (!list_.chapters.empty()) {
      list_.chapters.back().title = ReadTitle(std::string(*title), lines_[index]);
    }
  }

  void ReadFile(std::size_t index, LineScanner scanner) {
    const std::optional<std::string_view> media = SplitFile(scanner);
    if (!media) {
      RaiseBadListLine(index + 1, lines_[index], kFileShape);
    }
    // The indexes after each "FILE" count from that file's start: the tracks of two files are
    // not one film's chapters.
    if (list_.media) {
      RaiseInvalidInput(language::Message(
          "Zeile %s: '%s' nennt eine zweite Datei; die Zeiten einer CUE-Liste z\xE4hlen je "
          "Datei, lesbar ist nur eine Liste mit einer Datei",
          {language::Words(std::to_string(index + 1)), language::User(lines_[index])}));
    }
    list_.media = std::string(*media);
  }

  // Refuses the track read last when it has no start.
  void RequireStart() const {
    if (!list_.chapters.empty() && !started_) {
      RaiseInvalidInput(language::Message(
          "Zeile %s: die Spur '%s' hat keine Zeile INDEX 01, die ihren Anfang nennt",
          {language::Words(std::to_string(trackLine_ + 1)), language::User(lines_[trackLine_])}));
    }
  }

  const std::vector<std::string_view>& lines_;
  ChapterList list_;
  std::size_t trackLine_ = 0;
  bool started_ = false;
};

// The type of the media `name` as a sheet names it, by the name's extension.
std::string_view MediaType(std::string_view name) {
  const std::string extension = ownUtils::ExtractFileExt(name);
  const auto is = [&extension](std::string_view wanted) {
    return std::equal(extension.begin(), extension.end(), wanted.begin(), wanted.end(),
                      [](char a, char b) { return (a | 0x20) == b; });
  };
  return is(".mp3") ? "MP3" : is(".aif") || is(".aiff") ? "AIFF" : "WAVE";
}

// `title` as a sheet quotes it: on one line, its quotes made apostrophes.
std::string CueTitle(std::string_view title) {
  std::string text = OneLineTitle(title);
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

// "MM:SS:FF" of `frames`, the minutes with at least two digits.
std::string FrameClock(std::int64_t frames) {
  const std::int64_t perSecond = kCueFrameRate.framesPerSecond;
  return ZeroPadded(frames / perSecond / 60, 2) + ':' + ZeroPadded(frames / perSecond % 60, 2) +
         ':' + ZeroPadded(frames % perSecond, 2);
}

// The media the sheet of `list` names, which a quote or a line break would cut.
std::string_view RequiredMedia(const ChapterList& list) {
  if (!list.media) {
    RaiseInvalidInput(language::Message(
        "Eine CUE-Liste nennt ihre Mediendatei; die Option --media nennt sie", {}));
  }
  if (list.media->find_first_of("\"\r\n") != std::string::npos) {
    RaiseInvalidInput(language::Message(
        "Der Name der Mediendatei '%s' enth\xE4lt ein Anf\xFChrungszeichen oder einen "
        "Zeilenumbruch, die eine CUE-Liste nicht fassen kann",
        {language::User(*list.media)}));
  }
  return *list.media;
}

}  // namespace

ChapterList ReadCueList(std::string_view text, FrameRate /*rate*/) {
  return TrackReader(ListLines(text)).Read();
}

bool LooksLikeCueList(std::string_view text) {
  bool track = false;
  bool index = false;
  for (const std::string_view line : ListLines(text)) {
    LineScanner scanner(line, kBlanks);
    const std::string_view keyword = TakeWord(scanner);
    track = track || (keyword == "TRACK" && IsTrack(scanner));
    index = index || (keyword == "INDEX" && SplitIndex(scanner));
  }
  return track && index;
}

std::string WriteCueList(const ChapterList& list, FrameRate /*rate*/) {
  const std::string_view media = RequiredMedia(list);
  if (list.chapters.size() > kMostTracks) {
    RaiseInvalidInput(
        language::Message("Eine CUE-Liste fasst h\xF6"
                          "chstens 99 Spuren, die Liste hat %s Kapitel",
                          {language::Words(std::to_string(list.chapters.size()))}));
  }
  std::string text = "FILE \"" + std::string(media) + "\" " + std::string(MediaType(media)) + "\n";
  std::int64_t previous = -1;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const std::int64_t frame =
        RoundedParts(list.chapters[index].start, kCueFrameRate.framesPerSecond);
    if (frame == previous) {
      RaiseInvalidInput(language::Message(
          "%s und %s beginnen auf demselben Frame einer CUE-Liste (%s, 75 Frames je Sekunde)",
          {language::Words(ChapterName(index)), language::Words(ChapterName(index + 1)),
           language::Words(FrameClock(frame))}));
    }
    previous = frame;
    text.append("  TRACK ")
        .append(ChapterNumber(index + 1))
        .append(" AUDIO\n    TITLE \"")
        .append(CueTitle(WrittenTitle(list, index)))
        .append("\"\n    INDEX 01 ")
        .append(FrameClock(frame))
        .append("\n");
  }
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  return ascii ? text : std::string(ownUtils::kUtf8ByteOrderMark) + text;
}

}  // namespace chapmark::formats
