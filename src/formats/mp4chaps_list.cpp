#include "formats/mp4chaps_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/list_lines.h"

namespace chapmark::formats {
namespace {

// mp4chaps reads this many bytes of a title and drops the rest.
constexpr std::size_t kLongestTitle = 1023;
constexpr std::string_view kBlanks = " \t";
// What a line of the list looks like, told when one is refused.
constexpr std::string_view kLineShape = "00:00:00.000 Titel";

// A time of digits and colons alone, which mp4chaps would count in frames.
bool CountsFrames(std::string_view time) {
  return !time.empty() && time.front() != ':' &&
         time.find_first_not_of("0123456789:") == std::string_view::npos;
}

[[noreturn]] void RaiseTimeInFrames(std::string_view line) {
  RaiseInvalidInput(language::Message(
      "'%s' gibt die Zeit ohne Millisekunden an, die mp4chaps als Bilder liest; n\xF6tig ist "
      "HH:MM:SS.mmm",
      {language::User(line)}));
}

// The fields of a time with a fraction, "[H:]M:S.f"; nothing for any other shape. The fields
// themselves are `ClockToTicks`'s to check.
std::optional<ClockFields> FractionClock(std::string_view time) {
  const std::size_t point = time.find('.');
  if (point == std::string_view::npos || point + 1 == time.size()) {
    return std::nullopt;
  }
  std::optional<ClockFields> fields = SplitClock(time.substr(0, point));
  if (fields) {
    fields->fraction = time.substr(point + 1);
  }
  return fields;
}

// `line` without its trailing blanks, or nothing for a line of blanks or a comment.
std::optional<std::string_view> LineContent(std::string_view line) {
  // find_last_not_of gives npos for a line of blanks alone, and npos + 1 is 0.
  const std::string_view content = line.substr(0, line.find_last_not_of(kBlanks) + 1);
  if (content.empty() || content.starts_with('#')) {
    return std::nullopt;
  }
  return content;
}

// The time at the front of `content`.
std::string_view TimeOf(std::string_view content) {
  return content.substr(0, content.find_first_of(kBlanks));
}

// The chapter of the line numbered `number`, `line`, whose trailing blanks are cut in
// `content`.
Chapter LineChapter(std::size_t number, std::string_view content, std::string_view line) {
  const std::string_view time = TimeOf(content);
  if (CountsFrames(time)) {
    RaiseTimeInFrames(line);
  }
  const std::optional<ClockFields> fields = FractionClock(time);
  const std::optional<Ticks> start = fields ? ClockToTicks(*fields) : std::nullopt;
  if (!start) {
    RaiseBadListLine(number, line, kLineShape);
  }
  std::string_view title = content.substr(time.size());
  title.remove_prefix(std::min(title.find_first_not_of(kBlanks), title.size()));
  return {.start = *start,
          .end = {},
          .title = ReadTitle(std::string(title), line),
          .colour = {},
          .note = {}};
}

}  // namespace

ChapterList ReadMp4chapsList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  const std::vector<std::string_view> lines = ListLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (const std::optional<std::string_view> content = LineContent(lines[index])) {
      list.chapters.push_back(LineChapter(index + 1, *content, lines[index]));
    }
  }
  return list;
}

bool LooksLikeMp4chapsList(std::string_view text) {
  for (const std::string_view line : ListLines(text)) {
    if (const std::optional<std::string_view> content = LineContent(line)) {
      const std::string_view time = TimeOf(*content);
      return FractionClock(time) &&
             time.find_first_not_of("0123456789:.") == std::string_view::npos;
    }
  }
  return false;
}

std::string WriteMp4chapsList(const ChapterList& list, FrameRate /*rate*/) {
  return ChapterLines(list, MillisecondClock, Mp4chapsTitle);
}

std::string Mp4chapsTitle(std::string_view title) {
  std::string line = OneLineTitle(title);
  if (line.size() > kLongestTitle) {
    std::size_t end = kLongestTitle;
    while (end > 0 && IsUtf8Continuation(line[end])) {
      --end;
    }
    line.resize(end);
  }
  return line;
}

}  // namespace chapmark::formats
