#include "formats/ffmetadata_list.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "errors/error.h"
#include "formats/chapter_titles.h"
#include "formats/line_scanner.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kHeader = ";FFMETADATA";
constexpr std::string_view kChapterSection = "[CHAPTER]";
constexpr std::string_view kEscapedBytes = "=;#\\\n\r";

// ffmpeg reads a timing line into 256 bytes, one of them the terminating NUL, and drops the
// rest of a longer line.
constexpr std::size_t kTimingLineBytes = 255;

// A timing line's count times `numerator` / `denominator` is seconds.
struct TimeBase {
  std::int64_t numerator;
  std::int64_t denominator;
};

// The time base of a chapter without a TIMEBASE line.
constexpr TimeBase kNanoseconds{1, 1000000000};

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
    RaiseInvalidInput(console::Text("Die Kapitelliste endet vor der Zeile ")
                          .AddWords(key)
                          .AddWords(" ihres letzten Kapitels"));
  }
  return *line;
}

// The value of a numerator or denominator: positive, and an int as ffmpeg reads it.
std::optional<std::int64_t> TimeBasePart(std::string_view digits) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && value > 0 ? std::optional<std::int64_t>(value) : std::nullopt;
}

TimeBase ParseTimeBase(std::string_view line) {
  LineScanner scanner(line.substr(0, kTimingLineBytes));
  scanner.Take("TIMEBASE=");
  const std::optional<std::int64_t> numerator = TimeBasePart(scanner.SkipBlanks().TakeDigits());
  const bool slash = scanner.Take("/");
  const std::optional<std::int64_t> denominator = TimeBasePart(scanner.SkipBlanks().TakeDigits());
  if (!numerator || !slash || !denominator || !scanner.OnlyBlanksLeft()) {
    RaiseBadChapterLine(Shown(line));
  }
  return {*numerator, *denominator};
}

// The count of "START=" or "END=", `key`, on `line`.
std::int64_t ParseCount(std::string_view line, std::string_view key) {
  LineScanner scanner(line.substr(0, kTimingLineBytes));
  const bool keyed = scanner.Take(key);
  const std::string_view digits = scanner.SkipBlanks().TakeDigits();
  if (!keyed || digits.empty() || !scanner.OnlyBlanksLeft()) {
    RaiseBadChapterLine(Shown(line));
  }
  std::int64_t count = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ec != std::errc()) {
    RaiseIntOverflow();
  }
  return count;
}

// A product past 64 bits is a position far past 32: the denominator has at most 31 bits.
Position ToPosition(std::int64_t count, TimeBase base) {
  std::int64_t scaled = 0;
  if (__builtin_mul_overflow(count, base.numerator * kUnitsPerSecond, &scaled)) {
    RaiseIntOverflow();
  }
  const bool roundsUp = 2 * (scaled % base.denominator) >= base.denominator;
  const std::int64_t units = scaled / base.denominator + (roundsUp ? 1 : 0);
  if (units > std::numeric_limits<Position>::max()) {
    RaiseIntOverflow();
  }
  return static_cast<Position>(units);
}

// The start of the chapter whose "[CHAPTER]" line has just been read.
Position ReadChapterStart(std::string_view& rest) {
  std::string_view startLine = NextTimingLine(rest, "START=");
  TimeBase base = kNanoseconds;
  if (startLine.starts_with("TIMEBASE=")) {
    base = ParseTimeBase(startLine);
    startLine = NextTimingLine(rest, "START=");
  }
  const std::int64_t start = ParseCount(startLine, "START=");
  const std::string_view endLine = NextTimingLine(rest, "END=");
  // ffmpeg refuses the whole file for such a chapter.
  if (ParseCount(endLine, "END=") < start) {
    RaiseInvalidInput(console::Text("'")
                          .AddUserBytes(Shown(endLine))
                          .AddWords("' liegt vor '")
                          .AddUserBytes(Shown(startLine))
                          .AddWords("': das Kapitel endet vor seinem Anfang"));
  }
  return ToPosition(start, base);
}

}  // namespace

std::string EscapeMetadataValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    if (kEscapedBytes.find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  if (value.ends_with('\\')) {
    escaped += ' ';
  }
  return escaped;
}

std::vector<Position> ReadFfmetadataList(std::string_view text, FrameRate /*rate*/) {
  std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  // ffmpeg knows the file by these bytes; without them the text is some other list, whose
  // chapters would silently be none.
  if (!rest.starts_with(kHeader)) {
    RaiseInvalidInput(console::Text("Die Kapitelliste beginnt nicht mit \"")
                          .AddWords(kHeader)
                          .AddWords("\" und ist keine Metadaten-Datei von ffmpeg"));
  }
  std::vector<Position> positions;
  while (!rest.empty()) {
    if (TakeTagLine(rest).starts_with(kChapterSection)) {
      positions.push_back(ReadChapterStart(rest));
    }
  }
  return positions;
}

std::string WriteFfmetadataList(std::span<const Position> positions, const ChapterTiming& timing) {
  std::string text(kHeader);
  text += "1\n";
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const Position end = index + 1 < positions.size() ? positions[index + 1]
                                                      : timing.duration.value_or(positions[index]);
    text.append(kChapterSection)
        .append("\nTIMEBASE=1/")
        .append(std::to_string(kUnitsPerSecond))
        .append("\nSTART=")
        .append(std::to_string(positions[index]))
        .append("\nEND=")
        .append(std::to_string(end))
        .append("\ntitle=")
        .append(EscapeMetadataValue(ChapterTitle(index + 1)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
