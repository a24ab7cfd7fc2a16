#include "formats/audacity_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"

namespace chapmark::formats {
namespace {

// Audacity writes its times with six decimals: microseconds.
constexpr std::int64_t kPartsPerSecond = 1000000;
constexpr std::size_t kFractionDigits = 6;
// What a line of the list looks like, told when one is refused.
constexpr std::string_view kLineShape = "1.500000<Tab>1.500000<Tab>Titel";

// A label as its line gives it, the title still a view into the line.
struct LabelLine {
  Ticks start = 0;
  std::optional<Ticks> end;
  std::string_view title;
};

// The time of `field`, seconds with "." or "," before their fraction, as Audacity reads them
// whatever the locale; nothing for any other field.
std::optional<Ticks> SecondsOfField(std::string_view field) {
  LineScanner scanner(field, "");
  const std::string_view seconds = scanner.TakeDigits();
  const std::string_view fraction = scanner.TakeOneOf(".,") ? scanner.TakeDigits() : "";
  if (!scanner.Rest().empty()) {
    return std::nullopt;
  }
  return SecondsToTicks(seconds, fraction);
}

// Whether `line` is passed over: blank, or a line of a label's further data (its spectral
// selection), which Audacity marks with "\" so that older releases skip it.
bool IsPassedOver(std::string_view line) {
  return line.starts_with('\\') || LineScanner(line).OnlyBlanksLeft();
}

// The label of `line`; nothing when it is none. A second field that is no time is the title of a
// point label, as older releases wrote it.
std::optional<LabelLine> SplitLabelLine(std::string_view line) {
  const std::size_t startEnd = line.find('\t');
  if (startEnd == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<Ticks> start = SecondsOfField(line.substr(0, startEnd));
  if (!start) {
    return std::nullopt;
  }
  const std::string_view rest = line.substr(startEnd + 1);
  const std::size_t endEnd = std::min(rest.find('\t'), rest.size());
  const std::optional<Ticks> end = SecondsOfField(rest.substr(0, endEnd));
  if (!end) {
    return LabelLine{.start = *start, .end = std::nullopt, .title = rest};
  }
  if (*end < *start) {
    return std::nullopt;
  }
  return LabelLine{.start = *start,
                   .end = *end == *start ? std::nullopt : end,
                   .title = rest.substr(std::min(endEnd + 1, rest.size()))};
}

// "S.ffffff", the seconds of a time that is not negative.
std::string Seconds(Ticks time) {
  const std::int64_t parts = RoundedParts(time, kPartsPerSecond);
  return std::to_string(parts / kPartsPerSecond) + '.' +
         ZeroPadded(parts % kPartsPerSecond, kFractionDigits);
}

}  // namespace

ChapterList ReadAudacityList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  const std::vector<std::string_view> lines = ListLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (IsPassedOver(lines[index])) {
      continue;
    }
    const std::optional<LabelLine> label = SplitLabelLine(lines[index]);
    if (!label) {
      RaiseBadListLine(index + 1, lines[index], kLineShape);
    }
    list.chapters.push_back({.start = label->start,
                             .end = label->end,
                             .title = ReadTitle(std::string(label->title), lines[index]),
                             .colour = {},
                             .note = {}});
  }
  return list;
}

bool LooksLikeAudacityList(std::string_view text) {
  bool label = false;
  for (const std::string_view line : ListLines(text)) {
    if (IsPassedOver(line)) {
      continue;
    }
    if (!SplitLabelLine(line)) {
      return false;
    }
    label = true;
  }
  return label;
}

std::string WriteAudacityList(const ChapterList& list, FrameRate /*rate*/) {
  std::string text;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const Chapter& chapter = list.chapters[index];
    const bool last = index + 1 == list.chapters.size();
    const Ticks end = chapter.end ? *chapter.end : last ? ChapterEnd(list, index) : chapter.start;
    text.append(Seconds(chapter.start))
        .append("\t")
        .append(Seconds(end))
        .append("\t")
        .append(OneLineTitle(WrittenTitle(list, index)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
