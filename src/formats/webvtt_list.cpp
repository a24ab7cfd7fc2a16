#include "formats/webvtt_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "formats/markup_text.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kSignature = "WEBVTT";
// What parts the two times of a timing line; a line holding it anywhere starts a cue.
constexpr std::string_view kArrow = "-->";
// What a cue's timing line looks like, told when a line is refused.
constexpr std::string_view kCueShape = "00:00:00.000 --> 00:00:10.000";
// The white space a timing line may have around its times.
constexpr std::string_view kBlanks = " \t\f";

// `line` is `word` alone or followed by a blank or a tab and anything.
bool StartsWithWord(std::string_view line, std::string_view word) {
  return line.starts_with(word) &&
         (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

bool HasArrow(std::string_view line) {
  return line.find(kArrow) != std::string_view::npos;
}

// The blocks that hold no cue and say nothing about chapters: comments, style sheets and
// regions.
bool IsSkippedBlock(std::string_view firstLine) {
  return StartsWithWord(firstLine, "NOTE") || StartsWithWord(firstLine, "STYLE") ||
         StartsWithWord(firstLine, "REGION");
}

// The index of the line from `index` on that ends the block: an empty line, a line holding the
// arrow, which starts a cue of its own even without an empty line before it, or the end.
std::size_t BlockEnd(std::span<const std::string_view> lines, std::size_t index) {
  while (index < lines.size() && !lines[index].empty() && !HasArrow(lines[index])) {
    ++index;
  }
  return index;
}

// The time at the front of what `scanner` has left, taken off it: "[H:]MM:SS.mmm", nothing when
// malformed.
std::optional<Ticks> TakeTimestamp(LineScanner& scanner) {
  const std::string_view first = scanner.TakeDigits();
  if (first.empty() || !scanner.Take(":")) {
    return std::nullopt;
  }
  const std::string_view second = scanner.TakeDigits();
  // A third field makes the first one hours, and so does a first field that cannot be minutes.
  const bool thirdField = scanner.Take(":");
  const std::string_view third = thirdField ? scanner.TakeDigits() : "";
  const bool hours = thirdField || first.size() != 2 || first > "59";
  const std::string_view fraction = scanner.Take(".") ? scanner.TakeDigits() : "";
  if (second.size() != 2 || (hours && third.size() != 2) || fraction.size() != 3) {
    return std::nullopt;
  }
  return ClockToTicks(hours ? ClockFields{first, second, third, fraction}
                            : ClockFields{"", first, second, fraction});
}

// Adds the chapter of the cue of the timing line `line`, numbered `number`, to `list`, the
// chapters before it.
void AddCue(std::size_t number, std::string_view line, ChapterList& list) {
  LineScanner scanner(line, kBlanks);
  const std::optional<Ticks> start = TakeTimestamp(scanner.SkipBlanks());
  if (!start || !scanner.SkipBlanks().Take(kArrow)) {
    RaiseBadListLine(number, line, kCueShape);
  }
  const std::optional<Ticks> end = TakeTimestamp(scanner.SkipBlanks());
  // A player drops a cue that ends before it starts; starts going back make no chapter list.
  if (!end || *end <= *start || (!list.chapters.empty() && *start < list.chapters.back().start)) {
    RaiseBadListLine(number, line, kCueShape);
  }
  list.chapters.push_back({.start = *start, .end = *end, .title = {}, .colour = {}, .note = {}});
}

// The text of the cue whose lines are those of `lines` from `first` up to `end`.
std::string CueText(std::span<const std::string_view> lines, std::size_t first, std::size_t end) {
  std::string text;
  for (std::size_t index = first; index < end; ++index) {
    text.append(index == first ? "" : "\n")
        .append(UnescapeMarkup(ReadTitle(std::string(lines[index]), lines[index])));
  }
  return text;
}

}  // namespace

std::string WebvttTitle(std::string_view title) {
  std::string text = EscapeMarkup(title);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

ChapterList ReadWebvttList(std::string_view text, FrameRate /*rate*/) {
  const std::vector<std::string_view> lines = ListLines(text);
  if (lines.empty()) {
    RaiseInvalidInput(language::Message(
        "Die Kapitelliste ist leer; eine WebVTT-Datei beginnt mit der Zeile WEBVTT", {}));
  }
  if (!StartsWithWord(lines.front(), kSignature)) {
    RaiseBadListLine(1, lines.front(), kSignature);
  }
  ChapterList list;
  // Header lines such as "Kind: chapters" say nothing of the cues.
  std::size_t index = BlockEnd(lines, 1);
  while (index < lines.size()) {
    const std::string_view first = lines[index];
    if (first.empty()) {
      ++index;
      continue;
    }
    // A cue's timing line is its block's first line, or its second after the cue's name.
    std::size_t timing = index;
    if (!HasArrow(first)) {
      timing = index + 1;
      if (timing == lines.size() || !HasArrow(lines[timing])) {
        if (!IsSkippedBlock(first)) {
          RaiseBadListLine(index + 1, first, kCueShape);
        }
        index = BlockEnd(lines, index + 1);
        continue;
      }
    }
    AddCue(timing + 1, lines[timing], list);
    index = BlockEnd(lines, timing + 1);
    list.chapters.back().title = CueText(lines, timing + 1, index);
  }
  return list;
}

bool LooksLikeWebvttList(std::string_view text) {
  const std::vector<std::string_view> lines = ListLines(text);
  return !lines.empty() && StartsWithWord(lines.front(), kSignature);
}

std::string WriteWebvttList(const ChapterList& list, FrameRate /*rate*/) {
  std::string text(kSignature);
  text += '\n';
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const Ticks start = list.chapters[index].start;
    // The row's rules give the film's length wherever the last chapter has no end of its own.
    const Ticks end = ChapterEnd(list, index);
    if (RoundedMilliseconds(end) <= RoundedMilliseconds(start)) {
      RaiseInvalidInput(language::Message(
          "%s endet auf ganze Millisekunden gerundet nicht nach seinem Anfang; das Kapitelformat "
          "webvtt kennt keine leeren Kapitel",
          {language::Words(ChapterName(index + 1))}));
    }
    text.append("\n")
        .append(MillisecondClock(start))
        .append(" --> ")
        .append(MillisecondClock(end))
        .append("\n")
        .append(WebvttTitle(WrittenTitle(list, index)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
