#include "formats/dvdlab_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "formats/drop_frame_label.h"
#include "formats/field_to_integer.h"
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

}  // namespace

std::string PositionToTimeCode(Position position, FrameRate rate) {
  const std::int32_t framesInAll = position / rate.unitsPerFrame;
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
  const Position position = CheckedMultiply(total, rate.unitsPerFrame);
  // A chapter lies within the film: no list holds a time before its start.
  if (position < 0) {
    RaiseRangeError();
  }
  return position;
}

std::vector<Position> ReadDvdlabList(std::string_view text, FrameRate rate) {
  // A list saved as UTF-8 by a modern editor starts with the byte-order mark, which belongs to
  // no line; without this its first time code would not convert.
  std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  rest = rest.substr(0, rest.find(kEndOfFile));
  // At most a position a line: room for them at once, as growing a list of millions step by
  // step would move it again and again into fresh memory.
  std::vector<Position> positions;
  positions.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
  std::int32_t total = 0;
  std::string line;
  for (;;) {
    TakeLine(rest, line);
    const std::vector<std::string_view> fields = TimeCodeFields(line);
    if (fields.size() >= 4) {
      total = CheckedAdd(total, 1);
      positions.push_back(TimeCodeToPosition(fields, rate));
      continue;
    }
    // NTSC lists may count in drop-frame labels, which other rates do not have: there such a
    // line is none of the list's, as any line of fewer than four fields.
    const auto dropFrame = rate == kNtscFrameRate ? DropFrameFields(fields) : std::nullopt;
    if (!dropFrame) {
      return positions;
    }
    total = CheckedAdd(total, 1);
    positions.push_back(DropFrameLabelToPosition(*dropFrame, line));
  }
}

std::string WriteDvdlabList(std::span<const Position> positions, const ChapterTiming& timing) {
  std::string text;
  for (const Position position : positions) {
    text += PositionToTimeCode(position, timing.rate);
    text += "\r\n";
  }
  return text;
}

}  // namespace chapmark::formats
