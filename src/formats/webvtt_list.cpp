#include "formats/webvtt_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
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

// Takes `text` off the front of `rest`, if it starts so.
bool TakeText(std::string_view& rest, std::string_view text) {
  if (!rest.starts_with(text)) {
    return false;
  }
  rest.remove_prefix(text.size());
  return true;
}

std::string_view TakeDigits(std::string_view& rest) {
  const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789"));
  rest.remove_prefix(digits.size());
  return digits;
}

void SkipBlanks(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
}

// The time at the front of `rest`, taken off it: "[H:]MM:SS.mmm", nothing when malformed.
std::optional<Position> TakeTimestamp(std::string_view& rest) {
  const std::string_view first = TakeDigits(rest);
  if (first.empty() || !TakeText(rest, ":")) {
    return std::nullopt;
  }
  const std::string_view second = TakeDigits(rest);
  // Two digits up to 59 count minutes unless seconds follow them; any other first field hours.
  const bool hours = first.size() != 2 || first > "59" || rest.starts_with(':');
  const std::string_view third = hours && TakeText(rest, ":") ? TakeDigits(rest) : "";
  const std::string_view fraction = TakeText(rest, ".") ? TakeDigits(rest) : "";
  if (second.size() != 2 || (hours && third.size() != 2) || fraction.size() != 3) {
    return std::nullopt;
  }
  return ClockToPosition(hours ? ClockFields{first, second, third, fraction}
                               : ClockFields{"", first, second, fraction});
}

// Adds the start of the cue of the timing line `line` to `starts`, the starts before it.
void AddCueStart(std::string_view line, std::vector<Position>& starts) {
  std::string_view rest = line;
  SkipBlanks(rest);
  const std::optional<Position> start = TakeTimestamp(rest);
  SkipBlanks(rest);
  if (!start || !TakeText(rest, kArrow)) {
    RaiseBadChapterLine(line);
  }
  SkipBlanks(rest);
  const std::optional<Position> end = TakeTimestamp(rest);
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
