#include "formats/mp4chaps_list.h"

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

bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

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

// The position of the time at the start of `line`, whose trailing blanks are cut in `content`.
Position TimePosition(std::string_view content, std::string_view line) {
  const std::string_view time = content.substr(0, content.find_first_of(kBlanks));
  if (CountsFrames(time)) {
    RaiseTimeInFrames(line);
  }
  const std::size_t point = time.find('.');
  std::optional<ClockFields> fields =
      point == std::string_view::npos ? std::nullopt : SplitClock(time.substr(0, point));
  std::optional<Position> position;
  if (fields && point + 1 < time.size()) {
    fields->fraction = time.substr(point + 1);
    position = ClockToPosition(*fields);
  }
  if (!position) {
    RaiseBadChapterLine(line);
  }
  return *position;
}

}  // namespace

std::vector<Position> ReadMp4chapsList(std::string_view text, FrameRate /*rate*/) {
  std::vector<Position> positions;
  for (const std::string_view line : ListLines(text)) {
    // find_last_not_of gives npos for a line of blanks alone, and npos + 1 is 0.
    const std::string_view content = line.substr(0, line.find_last_not_of(kBlanks) + 1);
    if (content.empty() || content.starts_with('#')) {
      continue;
    }
    positions.push_back(TimePosition(content, line));
  }
  return positions;
}

std::string WriteMp4chapsList(std::span<const Position> positions,
                              const ChapterTiming& /*timing*/) {
  return ChapterLines(positions, MillisecondClock, Mp4chapsTitle);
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
