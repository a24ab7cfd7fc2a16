#include "formats/youtube_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"

namespace chapmark::formats {
namespace {

constexpr std::size_t kFewestChapters = 3;
constexpr std::int64_t kShortestChapterSeconds = 10;
constexpr std::string_view kBlanks = " \t";
// What people put between a timestamp and its title, which YouTube does not show.
constexpr std::string_view kDash = "- ";
constexpr std::array<std::string_view, 4> kSeparators = {"-", "|", "\xE2\x80\x93", "\xE2\x80\x94"};
// What a line of the list looks like, told when one is refused.
constexpr std::string_view kLineShape = "0:00 Titel";

// The second of a chapter's timestamp: rounded up, so that the chapter never starts before its
// mark.
std::int64_t StartSecond(Ticks time) {
  return (time + kTicksPerSecond - 1) / kTicksPerSecond;
}

// "M:SS" below an hour, "H:MM:SS" from it.
std::string Timestamp(std::int64_t second) {
  const std::int64_t hours = second / 3600;
  const std::int64_t minutes = second / 60 % 60;
  const std::string head =
      hours > 0 ? std::to_string(hours) + ':' + ZeroPadded(minutes, 2) : std::to_string(minutes);
  return head + ':' + ZeroPadded(second % 60, 2);
}

// The length of the separator `text` begins with, a word of its own, or 0.
std::size_t SeparatorLength(std::string_view text) {
  for (const std::string_view separator : kSeparators) {
    const std::string_view after = text.substr(std::min(separator.size(), text.size()));
    if (text.starts_with(separator) &&
        (after.empty() || kBlanks.find(after.front()) != std::string_view::npos)) {
      return separator.size();
    }
  }
  return 0;
}

// The timestamp a line of a description begins with and the title after it, as people write
// them: "0:00 Title", "(0:00) Title", "[0:00] Title", "0:00: Title", and a "-", "|", en or
// em dash between timestamp and title.
struct TimestampLine {
  ClockFields fields;
  std::string_view title;
};

// The timestamp and title of `line`, or nothing for a line that begins with none: YouTube
// takes those lines and passes over the rest.
std::optional<TimestampLine> SplitTimestampLine(std::string_view line) {
  LineScanner scanner(line, kBlanks);
  scanner.SkipBlanks();
  const std::string_view closing = scanner.Take("(") ? ")" : scanner.Take("[") ? "]" : "";
  const std::string_view rest = scanner.Rest();
  const std::size_t timeEnd = std::min(rest.find_first_not_of("0123456789:"), rest.size());
  std::string_view time = rest.substr(0, timeEnd);
  scanner.Skip(timeEnd);
  // "0:00: Title": the colon after the timestamp parts it from the title.
  const bool colon = closing.empty() && time.ends_with(':');
  time.remove_suffix(colon ? 1 : 0);
  const std::optional<ClockFields> fields = SplitClock(time);
  // YouTube's own shape: one or two digits of minutes, two of seconds, no fraction.
  const bool shaped = fields && !fields->minutes.empty() && fields->minutes.size() <= 2 &&
                      fields->seconds.size() == 2;
  if (!shaped || !scanner.Take(closing) ||
      !(scanner.OnlyBlanksLeft() || scanner.TakeOneOf(kBlanks))) {
    return std::nullopt;
  }
  scanner.SkipBlanks();
  scanner.Skip(SeparatorLength(scanner.Rest()));
  scanner.SkipBlanks();
  return TimestampLine{.fields = *fields, .title = scanner.Rest()};
}

// "Kapitel <number> (ab <timestamp>)" for the chapter at `index`.
std::string ChapterAt(const ChapterList& list, std::size_t index) {
  return language::Message("%s (ab %s)",
                           {language::Words(ChapterName(index + 1)),
                            language::Words(Timestamp(StartSecond(list.chapters[index].start)))})
      .Bytes();
}

// Whether the chapter at `index` is shorter than ten seconds as YouTube sees it, from its
// timestamp to the next or to the film's end; the last one is measured only with the film's
// length.
bool IsShort(const ChapterList& list, std::size_t index) {
  const bool last = index + 1 == list.chapters.size();
  if (last && !list.length) {
    return false;
  }
  const Ticks end =
      last ? *list.length : StartSecond(list.chapters[index + 1].start) * kTicksPerSecond;
  return end - StartSecond(list.chapters[index].start) * kTicksPerSecond <
         kShortestChapterSeconds * kTicksPerSecond;
}

// The line on the chapters shorter than ten seconds, or nothing when there are none.
std::optional<std::string> ShortChaptersNote(const ChapterList& list) {
  std::size_t shortOnes = 0;
  std::size_t first = 0;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    if (IsShort(list, index) && shortOnes++ == 0) {
      first = index;
    }
  }
  if (shortOnes == 0) {
    return std::nullopt;
  }
  const std::string_view note =
      shortOnes == 1 ? language::Translatable(
                           "YouTube-Kapitel: jedes muss mindestens 10 Sekunden "
                           "lang sein, k\xFCrzer ist %s")
      : shortOnes == 2 ? language::Translatable(
                             "YouTube-Kapitel: jedes muss mindestens 10 Sekunden "
                             "lang sein, k\xFCrzer sind %s und ein weiteres")
                       : language::Translatable(
                             "YouTube-Kapitel: jedes muss mindestens 10 Sekunden "
                             "lang sein, k\xFCrzer sind %s und %s weitere");
  return language::Message(note, {language::Words(ChapterAt(list, first)),
                                  language::Words(std::to_string(shortOnes - 1))})
      .Bytes();
}

}  // namespace

ChapterList ReadYoutubeList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  const std::vector<std::string_view> lines = ListLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::optional<TimestampLine> line = SplitTimestampLine(lines[index]);
    if (!line) {
      continue;
    }
    // A timestamp of the right shape that names no time is a slip, not prose.
    const std::optional<Ticks> start = ClockToTicks(line->fields);
    if (!start) {
      RaiseBadListLine(index + 1, lines[index], kLineShape);
    }
    list.chapters.push_back({.start = *start,
                             .end = {},
                             .title = ReadTitle(std::string(line->title), lines[index]),
                             .colour = {},
                             .note = {}});
  }
  if (list.chapters.empty()) {
    RaiseInvalidInput(language::Message(
        "Keine Zeile der Liste beginnt mit einer Zeitmarke; eine Zeile sieht so aus: %s",
        {language::Words(kLineShape)}));
  }
  return list;
}

bool LooksLikeYoutubeList(std::string_view text) {
  const std::vector<std::string_view> lines = ListLines(text);
  return std::any_of(lines.begin(), lines.end(),
                     [](std::string_view line) { return SplitTimestampLine(line).has_value(); });
}

std::string YoutubeTitle(std::string_view title) {
  std::string line = OneLineTitle(title);
  // A title that begins with a separator would lose it on reading: a dash before it keeps it.
  if (SeparatorLength(line) != 0) {
    line.insert(0, kDash);
  }
  return line;
}

std::string WriteYoutubeList(const ChapterList& list, FrameRate /*rate*/) {
  return ChapterLines(
      list, [](Ticks start) { return Timestamp(StartSecond(start)); }, YoutubeTitle);
}

std::vector<std::string> YoutubeNotes(const ChapterList& list) {
  const std::vector<Chapter>& chapters = list.chapters;
  std::vector<std::string> notes;
  if (!chapters.empty() && StartSecond(chapters.front().start) != 0) {
    notes.push_back(
        language::Message("YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei %s",
                          {language::Words(Timestamp(StartSecond(chapters.front().start)))})
            .Bytes());
  }
  if (chapters.size() < kFewestChapters) {
    notes.push_back(
        language::Message("YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat %s",
                          {language::Words(std::to_string(chapters.size()))})
            .Bytes());
  }
  if (chapters.empty()) {
    return notes;
  }
  if (std::optional<std::string> note = ShortChaptersNote(list)) {
    notes.push_back(std::move(*note));
  }
  if (!list.length) {
    notes.push_back(
        language::Translated("YouTube-Kapitel: ohne Filml\xE4nge (Option -d) ist nicht gepr\xFC"
                             "ft, ob das letzte mindestens 10 Sekunden lang ist"));
  }
  return notes;
}

}  // namespace chapmark::formats
