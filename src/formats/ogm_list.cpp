#include "formats/ogm_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {
namespace {

// Takes "CHAPTER" and its number, the start of both kinds of line; tells whether they are there.
bool TakeChapterKey(LineScanner& scanner) {
  return scanner.SkipBlanks().Take("CHAPTER") && !scanner.TakeDigits().empty();
}

// Takes one of `separators` and the digits after it into `field`, blanks allowed around the
// separator; tells whether both are there.
bool TakeField(LineScanner& scanner, std::string_view separators, std::string_view& field) {
  if (!scanner.SkipBlanks().TakeOneOf(separators)) {
    return false;
  }
  field = scanner.SkipBlanks().TakeDigits();
  return !field.empty();
}

bool IsNameLine(std::string_view line) {
  LineScanner scanner(line);
  return TakeChapterKey(scanner) && scanner.Take("NAME") && scanner.SkipBlanks().Take("=");
}

// The position of a time line; nothing when `line` is none or its time is out of range.
std::optional<Position> TimeLinePosition(std::string_view line) {
  LineScanner scanner(line);
  ClockFields fields;
  const bool wellFormed = TakeChapterKey(scanner) && TakeField(scanner, "=", fields.hours) &&
                          TakeField(scanner, ":", fields.minutes) &&
                          TakeField(scanner, ":", fields.seconds) &&
                          TakeField(scanner, ".,", fields.fraction) && scanner.OnlyBlanksLeft();
  return wellFormed ? ClockToPosition(fields) : std::nullopt;
}

}  // namespace

std::vector<Position> ReadOgmList(std::string_view text, FrameRate /*rate*/) {
  std::vector<Position> positions;
  // mkvmerge wants a NAME line after each time line; a list without them loses no position.
  bool nameMayFollow = false;
  for (const std::string_view line : ListLines(text)) {
    if (LineScanner(line).OnlyBlanksLeft()) {
      continue;
    }
    if (nameMayFollow && IsNameLine(line)) {
      nameMayFollow = false;
      continue;
    }
    const std::optional<Position> position = TimeLinePosition(line);
    if (!position) {
      RaiseBadChapterLine(line);
    }
    positions.push_back(*position);
    nameMayFollow = true;
  }
  return positions;
}

std::string WriteOgmList(std::span<const Position> positions, const ChapterTiming& /*timing*/) {
  std::string text(ownUtils::kUtf8ByteOrderMark);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const std::string key = "CHAPTER" + ChapterNumber(index + 1);
    text.append(key)
        .append("=")
        .append(MillisecondClock(positions[index]))
        .append("\n")
        .append(key)
        .append("NAME=")
        .append(OneLineTitle(ChapterTitle(index + 1)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
