#include "formats/ogm_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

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

// The title of a name line, all after its "="; nothing when `line` is none.
std::optional<std::string_view> NameLineTitle(std::string_view line) {
  LineScanner scanner(line);
  if (!TakeChapterKey(scanner) || !scanner.Take("NAME") || !scanner.SkipBlanks().Take("=")) {
    return std::nullopt;
  }
  return scanner.Rest();
}

// The start of a time line; nothing when `line` is none or its time is out of range.
std::optional<Ticks> TimeLineStart(std::string_view line) {
  LineScanner scanner(line);
  ClockFields fields;
  const bool wellFormed = TakeChapterKey(scanner) && TakeField(scanner, "=", fields.hours) &&
                          TakeField(scanner, ":", fields.minutes) &&
                          TakeField(scanner, ":", fields.seconds) &&
                          TakeField(scanner, ".,", fields.fraction) && scanner.OnlyBlanksLeft();
  return wellFormed ? ClockToTicks(fields) : std::nullopt;
}

}  // namespace

ChapterList ReadOgmList(std::string_view text, FrameRate /*rate*/) {
  ChapterList list;
  // mkvmerge wants a NAME line after each time line; a list without them loses no chapter.
  bool nameMayFollow = false;
  const std::vector<std::string_view> lines = ListLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (LineScanner(line).OnlyBlanksLeft()) {
      continue;
    }
    if (nameMayFollow) {
      nameMayFollow = false;
      if (const std::optional<std::string_view> title = NameLineTitle(line)) {
        list.chapters.back().title = ReadTitle(std::string(*title), line);
        continue;
      }
    }
    const std::optional<Ticks> start = TimeLineStart(line);
    if (!start) {
      RaiseBadListLine(index + 1, line, "CHAPTER01=00:00:00.000");
    }
    list.chapters.push_back({.start = *start, .end = {}, .title = {}, .colour = {}, .note = {}});
    nameMayFollow = true;
  }
  return list;
}

bool LooksLikeOgmList(std::string_view text) {
  for (const std::string_view line : ListLines(text)) {
    LineScanner scanner(line);
    if (!scanner.OnlyBlanksLeft()) {
      return TakeChapterKey(scanner) && scanner.SkipBlanks().Take("=");
    }
  }
  return false;
}

std::string WriteOgmList(const ChapterList& list, FrameRate /*rate*/) {
  std::string text(ownUtils::kUtf8ByteOrderMark);
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const std::string key = "CHAPTER" + ChapterNumber(index + 1);
    text.append(key)
        .append("=")
        .append(MillisecondClock(list.chapters[index].start))
        .append("\n")
        .append(key)
        .append("NAME=")
        .append(OneLineTitle(WrittenTitle(list, index)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
