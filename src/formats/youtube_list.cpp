#include "formats/youtube_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/list_lines.h"

namespace chapmark::formats {
namespace {

constexpr std::size_t kFewestChapters = 3;
constexpr std::int64_t kShortestChapterSeconds = 10;
constexpr std::string_view kBlanks = " \t";
// What people put between a timestamp and its title, which YouTube does not show.
constexpr std::string_view kDash = "- ";

// The second of a chapter's timestamp: rounded up, so that the chapter never starts before its
// mark.
std::int64_t StartSecond(Ticks time) {
  return (time + kTicksPerSecond - 1) / kTicksPerSecond;
}

std::string TwoDigits(std::int64_t value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// "M:SS" below an hour, "H:MM:SS" from it.
std::string Timestamp(std::int64_t second) {
  const std::int64_t hours = second / 3600;
  const std::int64_t minutes = second / 60 % 60;
  const std::string head =
      hours > 0 ? std::to_string(hours) + ':' + TwoDigits(minutes) : std::to_string(minutes);
  return head + ':' + TwoDigits(second % 60);
}

Chapter TimestampChapter(std::string_view line) {
  const std::size_t timeEnd = std::min(line.find_first_of(kBlanks), line.size());
  const std::optional<ClockFields> fields = SplitClock(line.substr(0, timeEnd));
  // YouTube's own shape: one or two digits of minutes, two of seconds, no fraction.
  const bool shaped = fields && fields->minutes.size() <= 2 && fields->seconds.size() == 2;
  const std::optional<Ticks> start = shaped ? ClockToTicks(*fields) : std::nullopt;
  if (!start) {
    RaiseBadChapterLine(line);
  }
  std::string_view title = line.substr(timeEnd);
  title.remove_prefix(std::min(title.find_first_not_of(kBlanks), title.size()));
  if (title.starts_with(kDash)) {
    title.remove_prefix(kDash.size());
  }
  return {.start = *start, .end = {}, .title = ReadTitle(title, line)};
}

// "Kapitel <number> (ab <timestamp>)" for the chapter at `index`.
std::string ChapterAt(const ChapterList& list, std::size_t index) {
  return "Kapitel " + std::to_string(index + 1) + " (ab " +
         Timestamp(StartSecond(list.chapters[index].start)) + ")";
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
  std::string note = "YouTube-Kapitel: jedes muss mindestens 10 Sekunden lang sein, k\xFCrzer ";
  note += shortOnes == 1 ? "ist " : "sind ";
  note += ChapterAt(list, first);
  if (shortOnes == 2) {
    note += " und ein weiteres";
  } else if (shortOnes > 2) {
    note += " und " + std::to_string(shortOnes - 1) + " weitere";
  }
  return note;
}

}  // namespace

ChapterList ReadYoutubeList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  for (const std::string_view line : ListLines(text)) {
    if (line.find_first_not_of(kBlanks) == std::string_view::npos || line.starts_with('#')) {
      continue;
    }
    list.chapters.push_back(TimestampChapter(line));
  }
  return list;
}

std::string YoutubeTitle(std::string_view title) {
  std::string line = OneLineTitle(title);
  if (line.starts_with(kDash)) {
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
    notes.push_back("YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei " +
                    Timestamp(StartSecond(chapters.front().start)));
  }
  if (chapters.size() < kFewestChapters) {
    notes.push_back("YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat " +
                    std::to_string(chapters.size()));
  }
  if (chapters.empty()) {
    return notes;
  }
  if (std::optional<std::string> note = ShortChaptersNote(list)) {
    notes.push_back(std::move(*note));
  }
  if (!list.length) {
    notes.emplace_back(
        "YouTube-Kapitel: ohne Filml\xE4nge (Option -d) ist nicht gepr\xFC"
        "ft, ob das letzte mindestens 10 Sekunden lang ist");
  }
  return notes;
}

}  // namespace chapmark::formats
