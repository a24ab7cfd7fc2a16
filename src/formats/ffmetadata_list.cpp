#include "formats/ffmetadata_list.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <system_error>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/line_scanner.h"
#include "formats/list_lines.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kHeader = ";FFMETADATA";
constexpr std::string_view kChapterSection = "[CHAPTER]";
// A NUL byte ends a line as LF does; escaped, it stays in the value, where ffmpeg's text ends
// (see `TitleOf`).
constexpr std::string_view kEscapedBytes("=;#\\\n\r\0", 7);

// ffmpeg reads a timing line into 256 bytes, one of them the terminating NUL, and drops the
// rest of a longer line.
constexpr std::size_t kTimingLineBytes = 255;

// A timing line's count times `numerator` / `denominator` is seconds.
struct TimeBase {
  std::int64_t numerator;
  std::int64_t denominator;
};

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// The time base of a chapter without a TIMEBASE line.
constexpr TimeBase kNanoseconds{1, kNanosecondsPerSecond};

// A line ends at CR, LF or NUL, unless a backslash comes right before; ffmpeg looks at that
// byte alone, so an escaped backslash escapes the line end too. The LF of a CR LF ends an empty
// line, which both kinds of line pass over.
std::string_view TakeTagLine(std::string_view& rest) {
  std::size_t end = 0;
  char previous = ' ';
  while (end < rest.size() &&
         (previous == '\\' || (rest[end] != '\r' && rest[end] != '\n' && rest[end] != '\0'))) {
    previous = rest[end++];
  }
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(std::min(rest.size(), end + 1));
  return line;
}

// A backslash takes the byte after it into the line, whatever it is. A CR before the LF stays
// in the line, as in ffmpeg: in a CR LF file an empty line is not empty here.
std::optional<std::string_view> TakeTimingLine(std::string_view& rest) {
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\0') {
      end += rest[end] == '\\' ? 2u : 1u;
    }
    end = std::min(end, rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(rest.size(), end + 1));
    if (!line.empty() && !line.starts_with(';') && !line.starts_with('#')) {
      return line;
    }
  }
  return std::nullopt;
}

// The timing line as the user sees it, without the CR of a CR LF line end.
std::string_view Shown(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The next timing line, which should start with `key`.
std::string_view NextTimingLine(std::string_view& rest, std::string_view key) {
  const std::optional<std::string_view> line = TakeTimingLine(rest);
  if (!line) {
    RaiseInvalidInput(language::Message(
        "Die Kapitelliste endet vor der Zeile %s ihres letzten Kapitels", {language::Words(key)}));
  }
  return *line;
}

// The value of a numerator or denominator: positive, and an int as ffmpeg reads it.
std::optional<std::int64_t> TimeBasePart(std::string_view digits) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && value > 0 ? std::optional<std::int64_t>(value) : std::nullopt;
}

// What the timing lines of a chapter look like, told when one is refused.
constexpr std::string_view kTimingShape = "TIMEBASE=1/1000, START=0, END=60000";

// Raises the error of the timing line `line` of `text`, naming it by its number.
[[noreturn]] void RaiseBadTimingLine(std::string_view text, std::string_view line) {
  RaiseBadListLine(LineNumber(text, line), Shown(line), kTimingShape);
}

TimeBase ParseTimeBase(std::string_view text, std::string_view line) {
  LineScanner scanner(line.substr(0, kTimingLineBytes));
  scanner.Take("TIMEBASE=");
  const std::optional<std::int64_t> numerator = TimeBasePart(scanner.SkipBlanks().TakeDigits());
  const bool slash = scanner.Take("/");
  const std::optional<std::int64_t> denominator = TimeBasePart(scanner.SkipBlanks().TakeDigits());
  if (!numerator || !slash || !denominator || !scanner.OnlyBlanksLeft()) {
    RaiseBadTimingLine(text, line);
  }
  return {*numerator, *denominator};
}

// The count of "START=" or "END=", `key`, on `line` of `text`.
std::int64_t ParseCount(std::string_view text, std::string_view line, std::string_view key) {
  LineScanner scanner(line.substr(0, kTimingLineBytes));
  const bool keyed = scanner.Take(key);
  const std::string_view digits = scanner.SkipBlanks().TakeDigits();
  if (!keyed || digits.empty() || !scanner.OnlyBlanksLeft()) {
    RaiseBadTimingLine(text, line);
  }
  std::int64_t count = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ec != std::errc()) {
    RaiseIntOverflow();
  }
  return count;
}

Ticks ToTicks(std::int64_t count, TimeBase base) {
  const std::optional<Ticks> ticks = TicksOfSeconds(count, base.numerator, base.denominator);
  if (!ticks) {
    RaiseIntOverflow();
  }
  return *ticks;
}

// The start and end of the chapter whose "[CHAPTER]" line has just been read, `rest` what
// follows of `text`.
Chapter ReadChapterTimes(std::string_view text, std::string_view& rest) {
  std::string_view startLine = NextTimingLine(rest, "START=");
  TimeBase base = kNanoseconds;
  if (startLine.starts_with("TIMEBASE=")) {
    base = ParseTimeBase(text, startLine);
    startLine = NextTimingLine(rest, "START=");
  }
  const std::int64_t start = ParseCount(text, startLine, "START=");
  const std::string_view endLine = NextTimingLine(rest, "END=");
  const std::int64_t end = ParseCount(text, endLine, "END=");
  // ffmpeg refuses the whole file for such a chapter.
  if (end < start) {
    RaiseInvalidInput(
        language::Message("'%s' liegt vor '%s': das Kapitel endet vor seinem Anfang",
                          {language::User(Shown(endLine)), language::User(Shown(startLine))}));
  }
  return {.start = ToTicks(start, base),
          .end = ToTicks(end, base),
          .title = {},
          .colour = {},
          .note = {}};
}

// The bytes of `text` with each escaping backslash removed, as ffmpeg reads a key or a value.
std::string Unescaped(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '\\' && index + 1 < text.size()) {
      ++index;
    }
    plain += text[index];
  }
  return plain;
}

// The title that the escaped value `value` gives ffmpeg: its bytes with each escaping backslash
// removed, up to a NUL byte, where ffmpeg's text of it ends.
std::string TitleOf(std::string_view value) {
  std::string title = Unescaped(value);
  title.resize(std::min(title.size(), title.find('\0')));
  return title;
}

// The value of the tag line `line` when its key, escaping undone, is "title" in any case, as
// ffmpeg's dictionary matches keys.
std::optional<std::string_view> TitleValue(std::string_view line) {
  constexpr std::string_view kTitleKey = "title";
  std::size_t matched = 0;
  std::size_t at = 0;
  while (at < line.size() && line[at] != '=') {
    at += line[at] == '\\' && at + 1 < line.size() ? 1u : 0u;
    const char c =
        line[at] >= 'A' && line[at] <= 'Z' ? static_cast<char>(line[at] - 'A' + 'a') : line[at];
    if (matched == kTitleKey.size() || c != kTitleKey[matched]) {
      return std::nullopt;
    }
    ++matched;
    ++at;
  }
  if (at >= line.size() || matched != kTitleKey.size()) {
    return std::nullopt;
  }
  return line.substr(at + 1);
}

}  // namespace

std::string EscapeMetadataValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    // Not `find`, which calls the C library for each byte of every title.
    if (std::any_of(kEscapedBytes.begin(), kEscapedBytes.end(),
                    [c](char special) { return c == special; })) {
      escaped += '\\';
    }
    escaped += c;
  }
  if (value.ends_with('\\')) {
    escaped += ' ';
  }
  return escaped;
}

ChapterList ReadFfmetadataList(std::string_view text, FrameRate /*rate*/) {
  std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  // ffmpeg knows the file by these bytes; without them the text is some other list, whose
  // chapters would silently be none.
  if (!rest.starts_with(kHeader)) {
    RaiseInvalidInput(language::Message(
        "Die Kapitelliste beginnt nicht mit \"%s\" und ist keine Metadaten-Datei von ffmpeg",
        {language::Words(kHeader)}));
  }
  ChapterList list;
  // The tags after a chapter's timing lines are its own up to the next section.
  bool inChapter = false;
  while (!rest.empty()) {
    const std::string_view line = TakeTagLine(rest);
    if (line.starts_with(kChapterSection)) {
      list.chapters.push_back(ReadChapterTimes(text, rest));
      inChapter = true;
    } else if (line.starts_with('[')) {
      inChapter = false;
    } else if (inChapter && !line.starts_with(';') && !line.starts_with('#')) {
      if (const std::optional<std::string_view> title = TitleValue(line)) {
        list.chapters.back().title = ReadTitle(TitleOf(*title), line);
      }
    }
  }
  return list;
}

bool LooksLikeFfmetadataList(std::string_view text) {
  return ownUtils::WithoutByteOrderMark(text).starts_with(kHeader);
}

std::int64_t FfmetadataTimeBase(const ChapterList& list) {
  // Whole units, as every time of a project is, need no common divisor worked out.
  const auto wholeUnits = [&list](std::size_t index) {
    return list.chapters[index].start % kTicksPerUnit == 0 &&
           ChapterEnd(list, index) % kTicksPerUnit == 0;
  };
  std::size_t units = 0;
  while (units < list.chapters.size() && wholeUnits(units)) {
    ++units;
  }
  if (units == list.chapters.size()) {
    return kUnitsPerSecond;
  }
  Ticks common = kTicksPerSecond;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    common = std::gcd(common, std::gcd(list.chapters[index].start, ChapterEnd(list, index)));
  }
  // `common` divides the ticks of a second, so `exact` is at least 1.
  const std::int64_t exact = kTicksPerSecond / common;
  // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
  if (kUnitsPerSecond % exact == 0) {
    return kUnitsPerSecond;
  }
  return exact <= std::numeric_limits<std::int32_t>::max() ? exact : kNanosecondsPerSecond;
}

std::string WriteFfmetadataList(const ChapterList& list, FrameRate /*rate*/) {
  const std::int64_t base = FfmetadataTimeBase(list);
  const std::string timeBaseLine = "\nTIMEBASE=1/" + std::to_string(base);
  // About what a chapter takes, so that the text is not moved again and again as it grows.
  constexpr std::size_t kBytesAChapter = 80;
  std::string text;
  text.reserve(kHeader.size() + 2 + list.chapters.size() * kBytesAChapter);
  text += kHeader;
  text += "1\n";
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    text.append(kChapterSection)
        .append(timeBaseLine)
        .append("\nSTART=")
        .append(std::to_string(RoundedParts(list.chapters[index].start, base)))
        .append("\nEND=")
        .append(std::to_string(RoundedParts(ChapterEnd(list, index), base)))
        .append("\ntitle=")
        .append(EscapeMetadataValue(WrittenTitle(list, index)))
        .append("\n");
  }
  return text;
}

std::vector<std::string> FfmetadataNotes(const ChapterList& list) {
  if (list.chapters.empty() || list.chapters.back().end || list.length) {
    return {};
  }
  return {
      language::Translated("Ohne Filml\xE4nge (Option -d) endet das letzte Kapitel, wo es "
                           "beginnt; MKV-Player zeigen es leer.")};
}

}  // namespace chapmark::formats
