#include "formats/mp4chaps_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/list_lines.h"

namespace chapmark::formats {
namespace {

// mp4chaps reads this many bytes of a title and drops the rest.
constexpr std::size_t kLongestTitle = 1023;
constexpr std::string_view kBlanks = " \t";

// A time of digits and colons alone, which mp4chaps would count in frames.
bool CountsFrames(std::string_view time) {
  return !time.empty() && time.front() != ':' &&
         time.find_first_not_of("0123456789:") == std::string_view::npos;
}

[[noreturn]] void RaiseTimeInFrames(std::string_view line) {
  RaiseInvalidInput(console::Text("'").AddUserBytes(line).AddWords(
      "' gibt die Zeit ohne Millisekunden an, die mp4chaps als Bilder liest; n\xF6tig ist "
      "HH:MM:SS.mmm"));
}

// The chapter of `line`, whose trailing blanks are cut in `content`.
Chapter LineChapter(std::string_view content, std::string_view line) {
  const std::size_t timeEnd = std::min(content.find_first_of(kBlanks), content.size());
  const std::string_view time = content.substr(0, timeEnd);
  if (CountsFrames(time)) {
    RaiseTimeInFrames(line);
  }
  const std::size_t point = time.find('.');
  std::optional<ClockFields> fields =
      point == std::string_view::npos ? std::nullopt : SplitClock(time.substr(0, point));
  std::optional<Ticks> start;
  if (fields && point + 1 < time.size()) {
    fields->fraction = time.substr(point + 1);
    start = ClockToTicks(*fields);
  }
  if (!start) {
    RaiseBadChapterLine(line);
  }
  std::string_view title = content.substr(timeEnd);
  title.remove_prefix(std::min(title.find_first_not_of(kBlanks), title.size()));
  return {.start = *start, .end = {}, .title = ReadTitle(title, line)};
}

}  // namespace

ChapterList ReadMp4chapsList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  for (const std::string_view line : ListLines(text)) {
    // find_last_not_of gives npos for a line of blanks alone, and npos + 1 is 0.
    const std::string_view content = line.substr(0, line.find_last_not_of(kBlanks) + 1);
    if (content.empty() || content.starts_with('#')) {
      continue;
    }
    list.chapters.push_back(LineChapter(content, line));
  }
  return list;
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
