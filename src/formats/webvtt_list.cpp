#include "formats/webvtt_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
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
std::optional<Position> TakeTimestamp(LineScanner& scanner) {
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
  return ClockToPosition(hours ? ClockFields{first, second, third, fraction}
                               : ClockFields{"", first, second, fraction});
}

// Adds the start of the cue of the timing line `line` to `starts`, the starts before it.
void AddCueStart(std::string_view line, std::vector<Position>& starts) {
  LineScanner scanner(line, kBlanks);
  const std::optional<Position> start = TakeTimestamp(scanner.SkipBlanks());
  if (!start || !scanner.SkipBlanks().Take(kArrow)) {
    RaiseBadChapterLine(line);
  }
  const std::optional<Position> end = TakeTimestamp(scanner.SkipBlanks());
  // A player drops a cue that ends before it starts; starts going back make no chapter list.
  if (!end || *end <= *start || (!starts.empty() && *start < starts.back())) {
    RaiseBadChapterLine(line);
  }
  starts.push_back(*start);
}

}  // namespace

std::string WebvttTitle(std::string_view title) {
  std::string text = EscapeMarkup(title);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

std::vector<Position> ReadWebvttList(std::string_view text, FrameRate /*rate*/) {
  const std::vector<std::string_view> lines = ListLines(text);
  if (lines.empty()) {
    RaiseInvalidInput(
        console::Text("Die Kapitelliste ist leer; eine WebVTT-Datei beginnt mit "
                      "der Zeile WEBVTT"));
  }
  if (!StartsWithWord(lines.front(), kSignature)) {
    RaiseBadChapterLine(lines.front());
  }
  std::vector<Position> starts;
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
          RaiseBadChapterLine(first);
        }
        index = BlockEnd(lines, index + 1);
        continue;
      }
    }
    AddCueStart(lines[timing], starts);
    index = BlockEnd(lines, timing + 1);
  }
  return starts;
}

std::string WriteWebvttList(std::span<const Position> positions, const ChapterTiming& timing) {
  std::string text(kSignature);
  text += '\n';
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const Position start = positions[index];
    // The row's rules give the film's length wherever there is a last chapter.
    const Position end =
        index + 1 < positions.size() ? positions[index + 1] : timing.duration.value_or(start);
    if (RoundedMilliseconds(end) <= RoundedMilliseconds(start)) {
      RaiseInvalidInput(console::Text("Kapitel ")
                            .AddWords(std::to_string(index + 1))
                            .AddWords(" endet auf ganze Millisekunden gerundet nicht nach seinem "
                                      "Anfang; das Kapitelformat webvtt kennt keine leeren "
                                      "Kapitel"));
    }
    text.append("\n")
        .append(MillisecondClock(start))
        .append(" --> ")
        .append(MillisecondClock(end))
        .append("\n")
        .append(WebvttTitle(ChapterTitle(index + 1)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
