#include "formats/youtube_list.h"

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

// The second of a chapter's timestamp: rounded up, so that the chapter never starts before its
// mark.
std::int64_t StartSecond(Position position) {
  return (std::int64_t{position} + kUnitsPerSecond - 1) / kUnitsPerSecond;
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

Position TimestampPosition(std::string_view line) {
  const std::optional<ClockFields> fields = SplitClock(line.substr(0, line.find_first_of(kBlanks)));
  // YouTube's own shape: one or two digits of minutes, two of seconds, no fraction.
  const bool shaped = fields && fields->minutes.size() <= 2 && fields->seconds.size() == 2;
  const std::optional<Position> position = shaped ? ClockToPosition(*fields) : std::nullopt;
  if (!position) {
    RaiseBadChapterLine(line);
  }
  return *position;
}

// "Kapitel <number> (ab <timestamp>)" for the chapter at `index`.
std::string ChapterAt(std::span<const Position> positions, std::size_t index) {
  return "Kapitel " + std::to_string(index + 1) + " (ab " +
         Timestamp(StartSecond(positions[index])) + ")";
}

// Whether the chapter at `index` is shorter than ten seconds as YouTube sees it, from its
// timestamp to the next or to the film's end; the last one is measured only with the film's
// length.
bool IsShort(std::span<const Position> positions, std::size_t index, const ChapterTiming& timing) {
  const bool last = index + 1 == positions.size();
  if (last && !timing.duration) {
    return false;
  }
  const std::int64_t end =
      last ? *timing.duration : StartSecond(positions[index + 1]) * kUnitsPerSecond;
  return end - StartSecond(positions[index]) * kUnitsPerSecond <
         kShortestChapterSeconds * kUnitsPerSecond;
}

// The line on the chapters shorter than ten seconds, or nothing when there are none.
std::optional<std::string> ShortChaptersNote(std::span<const Position> positions,
                                             const ChapterTiming& timing) {
  std::size_t shortOnes = 0;
  std::size_t first = 0;
  for (std::size_t index = 0; index < positions.size(); ++index) {
    if (IsShort(positions, index, timing) && shortOnes++ == 0) {
      first = index;
    }
  }
  if (shortOnes == 0) {
    return std::nullopt;
  }
  std::string note = "YouTube-Kapitel: jedes muss mindestens 10 Sekunden lang sein, k\xFCrzer ";
  note += shortOnes == 1 ? "ist " : "sind ";
  note += ChapterAt(positions, first);
  if (shortOnes == 2) {
    note += " und ein weiteres";
  } else if (shortOnes > 2) {
    note += " und " + std::to_string(shortOnes - 1) + " weitere";
  }
  return note;
}

}  // namespace

std::vector<Position> ReadYoutubeList(std::string_view text, FrameRate /*rate*/) {
  std::vector<Position> positions;
  for (const std::string_view line : ListLines(text)) {
    if (line.find_first_not_of(kBlanks) == std::string_view::npos || line.starts_with('#')) {
      continue;
    }
    positions.push_back(TimestampPosition(line));
  }
  return positions;
}

std::string WriteYoutubeList(std::span<const Position> positions, const ChapterTiming& /*timing*/) {
  return ChapterLines(
      positions, [](Position position) { return Timestamp(StartSecond(position)); }, OneLineTitle);
}

std::vector<std::string> YoutubeNotes(std::span<const Position> positions,
                                      const ChapterTiming& timing) {
  std::vector<std::string> notes;
  if (!positions.empty() && StartSecond(positions.front()) != 0) {
    notes.push_back("YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei " +
                    Timestamp(StartSecond(positions.front())));
  }
  if (positions.size() < kFewestChapters) {
    notes.push_back("YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat " +
                    std::to_string(positions.size()));
  }
  if (positions.empty()) {
    return notes;
  }
  if (std::optional<std::string> note = ShortChaptersNote(positions, timing)) {
    notes.push_back(std::move(*note));
  }
  if (!timing.duration) {
    notes.emplace_back(
        "YouTube-Kapitel: ohne Filml\xE4nge (Option -d) ist nicht gepr\xFC"
        "ft, ob das letzte mindestens 10 Sekunden lang ist");
  }
  return notes;
}

}  // namespace chapmark::formats
