#include "formats/dvdlab_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "formats/drop_frame_label.h"
#include "formats/field_to_integer.h"
#include "formats/line_scanner.h"
#include "ownutils/byte_order_mark.h"
#include "ownutils/split_fields.h"

namespace chapmark::formats {
namespace {

// The old DOS end-of-file mark: editors of the time wrote it after the last line.
constexpr char kEndOfFile = '\x1A';

// The digits of the largest 32-bit magnitude; a field may have a minus sign ahead of them.
constexpr std::size_t kMostDigits = 10;
constexpr std::size_t kLongestField = 1 + kMostDigits;

// Writes `value` at `text` as "%02.2d" writes it, and returns the end: at least two digits,
// after a minus sign when it is negative.
char* WriteTimeCodeField(char* text, std::int32_t value) {
  auto magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *text++ = '-';
    magnitude = 0u - magnitude;
  }
  if (magnitude < 10) {
    *text++ = '0';
  }
  return std::to_chars(text, text + kMostDigits, magnitude).ptr;
}

// Takes the next line off the front of `rest` into `line`, every CR dropped; the end of the
// text gives the empty line.
void TakeLine(std::string_view& rest, std::string& line) {
  const std::size_t end = rest.find('\n');
  line.assign(rest.substr(0, end));
  std::erase(line, '\r');
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
}

// The fields of `line` that a time code reads: all of them up to the fourth, which a line of
// five or more ends at its fourth colon. The rest of a line is never read, and a line of
// millions of colons is not cut into millions of fields.
std::vector<std::string_view> TimeCodeFields(std::string_view line) {
  std::size_t length = 0;
  for (int colon = 0; colon < 4; ++colon) {
    const std::size_t at = line.find(':', length);
    if (at == std::string_view::npos) {
      length = line.size();
      break;
    }
    length = at + 1;
  }
  return ownUtils::SplitFields(line.substr(0, length), ':', false);
}

// Whether `line` begins, after blanks, with hours, minutes and seconds of digits, each followed
// by ":" but the seconds by one of `frameSeparators`, and the digits of the frames.
bool BeginsWithTimeCode(std::string_view line, std::string_view frameSeparators) {
  LineScanner scanner(line, " ");
  scanner.SkipBlanks();
  return !scanner.TakeDigits().empty() && scanner.Take(":") && !scanner.TakeDigits().empty() &&
         scanner.Take(":") && !scanner.TakeDigits().empty() && scanner.TakeOneOf(frameSeparators) &&
         !scanner.TakeDigits().empty();
}

// What the list passed over when it ended at `line`, numbered `lineNumber`, before `rest` of
// it, with no time code read when `noTimeCode`: that line, when lines that are not blank follow
// or when it is not blank itself and the list has nothing else. A list that ends at its end or
// before blank lines alone, as editors leave them, passed nothing over.
std::optional<PassedOver> PassedOverAtEnd(std::size_t lineNumber, std::string line,
                                          std::string_view rest, bool noTimeCode) {
  const bool linesFollow = rest.find_first_not_of(kCBlanks) != std::string_view::npos;
  const bool nothingRead = noTimeCode && line.find_first_not_of(kCBlanks) != std::string::npos;
  if (!linesFollow && !nothingRead) {
    return std::nullopt;
  }
  const bool dropFrameLabel = BeginsWithTimeCode(line, ";");
  return ListEndedEarly{
      .lineNumber = lineNumber, .line = std::move(line), .dropFrameLabel = dropFrameLabel};
}

}  // namespace

std::string PositionToTimeCode(Position position, FrameRate rate) {
  const std::int32_t framesInAll = position / UnitsPerFrame(rate);
  const std::int32_t secondsInAll = framesInAll / rate.framesPerSecond;
  // Four fields and the three colons between them.
  std::array<char, 4 * kLongestField + 3> line{};
  char* end = WriteTimeCodeField(line.data(), secondsInAll / 3600);
  *end++ = ':';
  end = WriteTimeCodeField(end, (secondsInAll / 60) % 60);
  *end++ = ':';
  end = WriteTimeCodeField(end, secondsInAll % 60);
  *end++ = ':';
  end = WriteTimeCodeField(end, framesInAll % rate.framesPerSecond);
  return {line.data(), end};
}

Position TimeCodeToPosition(std::span<const std::string_view> fields, FrameRate rate) {
  if (fields.size() < 4) {
    RaiseRangeError();
  }
  std::int32_t total = CheckedMultiply(FieldToInteger(fields[0]), 3600);
  total = CheckedAdd(total, CheckedMultiply(FieldToInteger(fields[1]), 60));
  total = CheckedAdd(total, FieldToInteger(fields[2]));
  total = CheckedMultiply(total, rate.framesPerSecond);
  total = CheckedAdd(total, FieldToInteger(fields[3]));
  const Position position = CheckedMultiply(total, UnitsPerFrame(rate));
  // A chapter lies within the film: no list holds a time before its start.
  if (position < 0) {
    RaiseRangeError();
  }
  return position;
}

ListRead ReadDvdlabList(std::string_view text, FrameRate rate) {
  // A list saved as UTF-8 by a modern editor starts with the byte-order mark, which belongs to
  // no line; without this its first time code would not convert.
  std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  rest = rest.substr(0, rest.find(kEndOfFile));
  // At most a position a line: room for them at once, as growing a list of millions step by
  // step would move it again and again into fresh memory.
  ChapterList list;
  list.chapters.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
  std::int32_t total = 0;
  std::string line;
  for (std::size_t lineNumber = 1;; ++lineNumber) {
    TakeLine(rest, line);
    const std::vector<std::string_view> fields = TimeCodeFields(line);
    if (fields.size() >= 4) {
      total = CheckedAdd(total, 1);
      list.chapters.push_back({.start = TicksOfPosition(TimeCodeToPosition(fields, rate)),
                               .end = {},
                               .title = {},
                               .colour = {},
                               .note = {}});
      continue;
    }
    // NTSC lists may count in drop-frame labels, which other rates do not have: there such a
    // line is none of the list's, as any line of fewer than four fields.
    const auto dropFrame = rate == kNtscFrameRate ? DropFrameFields(fields) : std::nullopt;
    if (!dropFrame) {
      std::optional<PassedOver> passedOver =
          PassedOverAtEnd(lineNumber, std::move(line), rest, list.chapters.empty());
      return {.list = std::move(list), .passedOver = std::move(passedOver)};
    }
    total = CheckedAdd(total, 1);
    list.chapters.push_back({.start = TicksOfPosition(DropFrameLabelToPosition(*dropFrame, line)),
                             .end = {},
                             .title = {},
                             .colour = {},
                             .note = {}});
  }
}

bool LooksLikeDvdlabList(std::string_view text) {
  const std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  return BeginsWithTimeCode(rest.substr(0, rest.find('\n')), ":;");
}

std::string WriteDvdlabList(const ChapterList& list, FrameRate rate) {
  std::string text;
  for (const Chapter& chapter : list.chapters) {
    text += PositionToTimeCode(
        PositionOfTicks(chapter.start / rate.ticksPerFrame * rate.ticksPerFrame), rate);
    text += "\r\n";
  }
  return text;
}

}  // namespace chapmark::formats
