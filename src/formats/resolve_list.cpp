/*
 * Turns an edit list of marker events into chapters and chapters back into such a list. The reader
 * switches between two states: it looks for an event line, whose record in gives the start, and
 * then takes the very next line as the marker line that completes the chapter. The parsing helpers
 * judge only the shape of a line and return nothing on a mismatch, which the reader turns into an
 * error with the line's number. The rate comes in only once time codes and lengths become ticks.
 */
#include "formats/resolve_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "formats/marker_colour.h"
#include "formats/time_code.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kEventShape =
    "001  001      V     C        01:00:02:03 01:00:02:04 01:00:02:03 01:00:02:04";
constexpr std::string_view kMarkerShape = "Notiz |C:ResolveColorBlue |M:Name |D:1";
constexpr std::string_view kColourPrefix = "ResolveColor";

// The fields of an event line: edit number, reel, track, transition, source in and out, record
// in and out.
constexpr std::size_t kEventFields = 8;
constexpr std::size_t kRecordIn = 6;

// The blank-separated words of `line`.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  LineScanner scanner(line, " \t");
  // After the blanks are skipped the rest starts with a word, so `end` is at least 1 and the loop
  // moves on.
  while (!scanner.SkipBlanks().Rest().empty()) {
    const std::string_view rest = scanner.Rest();
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    words.push_back(rest.substr(0, end));
    scanner.Skip(end);
  }
  return words;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::ranges::all_of(text, [](char byte) { return byte >= '0' && byte <= '9'; });
}

// The record in of the event line `line`; nothing when it is none. Its time code is the
// caller's to check.
std::optional<TimeCode> EventRecordIn(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  // The count is tested first, as the indexing after it relies on eight words. The reel,
  // `words[1]`, may be anything.
  if (words.size() != kEventFields || words[0].size() < 3 || words[0].size() > 6 ||
      !AllDigits(words[0]) || words[2] != "V" || words[3] != "C") {
    return std::nullopt;
  }
  // All four time codes must have the right shape, though only the record in is used.
  for (std::size_t index = 4; index < kEventFields; ++index) {
    if (!SplitTimeCode(words[index])) {
      return std::nullopt;
    }
  }
  return SplitTimeCode(words[kRecordIn]);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct MarkerLine {
  std::string_view note;
  std::string_view colour;
  std::string_view name;
  std::int64_t frames = 0;
};

// The marker line `line`: its note before the first "|", then "|C:<colour> |M:<name> |D:<frames>",
// the name running to the last "|D:"; nothing for any other line.
std::optional<MarkerLine> ReadMarkerLine(std::string_view line) {
  // The first "|" must open the colour tag, so a note cannot hold one. The name starts at the
  // first "|M:" and ends at the last "|D:": "|C:Red |M:a |D:b |D:1" gives the name "a |D:b" and 1
  // frame. As each tag is three bytes long and they stand in this order, the lengths subtracted
  // below cannot wrap around.
  const std::size_t colour = line.find("|C:");
  const std::size_t name = line.find("|M:");
  const std::size_t length = line.rfind("|D:");
  if (colour == std::string_view::npos || colour != line.find('|') ||
      name == std::string_view::npos || length == std::string_view::npos || name > length) {
    return std::nullopt;
  }
  const std::string_view frames = Trimmed(line.substr(length + 3));
  // At most nine digits, so that the sum built up digit by digit stays far within 64 bits.
  if (!AllDigits(frames) || frames.size() > 9) {
    return std::nullopt;
  }
  MarkerLine marker{.note = Trimmed(line.substr(0, colour)),
                    .colour = Trimmed(line.substr(colour + 3, name - colour - 3)),
                    .name = line.substr(name + 3, length - name - 3),
                    .frames = 0};
  // One blank stands between the name and its length's tag.
  if (marker.name.ends_with(' ')) {
    marker.name.remove_suffix(1);
  }
  // A colour without the prefix is kept as it stands.
  if (marker.colour.starts_with(kColourPrefix)) {
    marker.colour.remove_prefix(kColourPrefix.size());
  }
  for (const char digit : frames) {
    marker.frames = marker.frames * 10 + (digit - '0');
  }
  return marker;
}

// Asked only while no event waits for its marker line: a blank or comment line between the two is
// an error.
bool IsPassedOver(std::string_view line) {
  const std::string_view trimmed = Trimmed(line);
  return trimmed.empty() || trimmed.starts_with("TITLE:") || trimmed.starts_with("FCM:") ||
         trimmed.starts_with("*");
}

// The blank-separated words, "|" made a blank: Resolve reads a "|" in a marker line as a tag.
std::string MarkerText(std::string_view text) {
  std::string line = OneLineTitle(text);
  // A note "a|b" left as it is would put a "|" before the colour tag, and `ReadMarkerLine` would
  // refuse the line.
  std::ranges::replace(line, '|', ' ');
  return line;
}

}  // namespace

ChapterList ReadResolveList(std::string_view text, FrameRate rate) {
  ChapterList list;
  const std::vector<std::string_view> lines = ListLines(text);
  // The record in of the event whose marker line comes next, and the number of its line; 0 while
  // no event waits for its marker line.
  Ticks eventStart = 0;
  std::size_t eventLine = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (eventLine != 0) {
      const std::optional<MarkerLine> marker = ReadMarkerLine(line);
      if (!marker) {
        RaiseBadListLine(index + 1, line, kMarkerShape);
      }
      Chapter chapter{.start = eventStart,
                      .end = {},
                      .title = ReadTitle(std::string(marker->name), line),
                      .colour = ReadTitle(std::string(marker->colour), line),
                      .note = ReadTitle(std::string(marker->note), line)};
      // A length of 0 or 1 is a marker without an end. With 25 frames, a marker at frame 100 ends
      // at frame 125.
      if (marker->frames > 1) {
        chapter.end = eventStart + marker->frames * rate.ticksPerFrame;
      }
      list.chapters.push_back(std::move(chapter));
      eventLine = 0;
      continue;
    }
    if (IsPassedOver(line)) {
      continue;
    }
    const std::optional<TimeCode> recordIn = EventRecordIn(line);
    if (!recordIn) {
      RaiseBadListLine(index + 1, line, kEventShape);
    }
    // Whether a time code is drop-frame depends on its own separator; the "FCM:" line is passed
    // over and has no say.
    eventStart = TicksOfListTimeCode(*recordIn, rate, index + 1, line);
    eventLine = index + 1;
  }
  // The text ended right after an event, so the error names the event's own line, there being no
  // later one.
  if (eventLine != 0) {
    RaiseBadListLine(eventLine, lines[eventLine - 1], kMarkerShape);
  }
  return list;
}

bool LooksLikeResolveList(std::string_view text) {
  const std::vector<std::string_view> lines = ListLines(text);
  const auto first =
      std::ranges::find_if(lines, [](std::string_view line) { return !Trimmed(line).empty(); });
  if (first == lines.end() ||
      !(Trimmed(*first).starts_with("TITLE:") || Trimmed(*first).starts_with("FCM:"))) {
    return false;
  }
  // Stops one line before the end so that `line + 1` can be read. One matching pair is enough, and
  // the marker line needs only "|M:", so a list with faulty lines can still be recognised and have
  // them reported by the reader.
  for (auto line = first; line + 1 != lines.end(); ++line) {
    if (EventRecordIn(*line) && (line + 1)->find("|M:") != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

std::string WriteResolveList(const ChapterList& list, FrameRate rate) {
  // For an empty list these two lines are the whole text, which reads back as no chapters but is
  // not recognised by `LooksLikeResolveList`, as it holds no event.
  std::string text = "TITLE: chapmark\nFCM: NON-DROP FRAME\n";
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const Chapter& chapter = list.chapters[index];
    const std::int64_t start = chapter.start / rate.ticksPerFrame;
    // Start and end are each cut to their frame before subtracting: from frame 10.6 to 12.2 is 12
    // - 10 = 2 frames. An end in the start's frame or before it still gives 1, which the reader
    // takes as no end.
    const std::int64_t frames =
        chapter.end ? std::max<std::int64_t>(1, *chapter.end / rate.ticksPerFrame - start) : 1;
    const std::string in = NonDropTimeCode(start, rate);
    const std::string out = NonDropTimeCode(start + frames, rate);
    const std::optional<std::string_view> colour = ResolveColourName(chapter.colour);
    // The same in and out serve as source and record times. The marker line must follow directly,
    // as the reader expects it there.
    text.append("\n")
        .append(ZeroPadded(static_cast<std::int64_t>(index) + 1, 3))
        .append("  001      V     C        ")
        .append(in)
        .append(" ")
        .append(out)
        .append(" ")
        .append(in)
        .append(" ")
        .append(out)
        .append("  \n")
        .append(MarkerText(chapter.note))
        .append(" |C:")
        .append(kColourPrefix)
        .append(colour.value_or("Blue"))
        .append(" |M:")
        .append(MarkerText(WrittenTitle(list, index)))
        .append(" |D:")
        .append(std::to_string(frames))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
