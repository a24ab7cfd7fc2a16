// Chapter lists and the time-code arithmetic, at the PAL and the NTSC frame rate (where a list
// may hold drop-frame labels too). The input is a chapter list; its first four bytes are also taken
// as one position for the round trip through a time code.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "errors/error.h"
#include "expected_integer.h"
#include "finding.h"
#include "formats/chapter.h"
#include "formats/dvdlab_list.h"
#include "formats/frame_rate.h"
#include "ownutils/split_fields.h"

namespace chapmark::fuzz {
namespace {

using formats::FrameRate;
using formats::Position;

constexpr FrameRate kRates[] = {formats::kPalFrameRate, formats::kNtscFrameRate};

// The lines of a chapter list: the text after a UTF-8 byte-order mark at its start and up to
// byte 26, CRs dropped, cut at every LF, the piece after the last LF included even when empty.
std::vector<std::string> ExpectedLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  std::vector<std::string> lines(1);
  for (const char c : text.substr(0, text.find('\x1A'))) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

// The fields of a chapter line as std::getline cuts them at ":": it, too, gives an empty
// field before a colon and none for an empty rest after the last one.
std::vector<std::string> ExpectedFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ':');) {
    fields.push_back(field);
  }
  return fields;
}

// Chapters at the positions `positions`, as a project gives them.
formats::ChapterList ChaptersAt(const std::vector<Position>& positions) {
  formats::ChapterList list;
  for (const Position position : positions) {
    list.chapters.push_back({.start = formats::TicksOfPosition(position),
                             .end = std::nullopt,
                             .title = {},
                             .colour = {},
                             .note = {}});
  }
  return list;
}

using Outcome = std::variant<Position, ErrorKind>;

// The time-code sum in 64 bits, each step tested against the 32-bit range in the order the
// contract gives: every field converted just before it enters the sum.
Outcome ExpectedPosition(const std::vector<std::string>& fields, FrameRate rate) {
  if (fields.size() < 4) {
    return ErrorKind::ERangeError;
  }
  const auto fits = [](std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; };
  std::int64_t total = 0;
  const std::int64_t factors[] = {3600, 60, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<std::int32_t> field = ExpectedInteger(fields[i]);
    if (!field) {
      return ErrorKind::EConvertError;
    }
    const std::int64_t term = *field * factors[i];
    if (!fits(term) || !fits(total + term)) {
      return ErrorKind::EIntOverflow;
    }
    total += term;
  }
  total *= rate.framesPerSecond;
  if (!fits(total)) {
    return ErrorKind::EIntOverflow;
  }
  const std::optional<std::int32_t> frames = ExpectedInteger(fields[3]);
  if (!frames) {
    return ErrorKind::EConvertError;
  }
  total += *frames;
  if (!fits(total)) {
    return ErrorKind::EIntOverflow;
  }
  total *= formats::UnitsPerFrame(rate);
  if (!fits(total)) {
    return ErrorKind::EIntOverflow;
  }
  if (total < 0) {
    return ErrorKind::ERangeError;
  }
  return static_cast<Position>(total);
}

// A drop-frame label of the NTSC rate: three fields, the third cut at its first ";". The
// frame is counted in blocks of ten minutes (17982 frames), each a first minute of 1800 frames
// and nine of 1798 that start at their label ;02.
Outcome ExpectedDropFramePosition(const std::vector<std::string>& fields) {
  const std::size_t separator = fields[2].find(';');
  const std::string parts[] = {fields[0], fields[1], fields[2].substr(0, separator),
                               fields[2].substr(separator + 1)};
  std::int64_t values[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<std::int32_t> value = ExpectedInteger(parts[i]);
    if (!value) {
      return ErrorKind::EConvertError;
    }
    values[i] = *value;
  }
  const auto [hours, minutes, seconds, frames] = values;
  const bool named = hours >= 0 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60 &&
                     frames >= 0 && frames < 30 && (minutes % 10 == 0 || seconds > 0 || frames > 1);
  if (!named) {
    return ErrorKind::EConvertError;
  }
  const std::int64_t minutesInAll = 60 * hours + minutes;
  const std::int64_t frame =
      17982 * (minutesInAll / 10) + 1798 * (minutesInAll % 10) + 30 * seconds + frames;
  if (frame * 1001 > INT32_MAX) {
    return ErrorKind::EIntOverflow;
  }
  return static_cast<Position>(frame * 1001);
}

bool IsDropFrameLine(const std::vector<std::string>& fields, FrameRate rate) {
  return rate == formats::kNtscFrameRate && fields.size() == 3 &&
         fields[2].find(';') != std::string::npos;
}

Outcome ActualPosition(std::string_view line, FrameRate rate) {
  try {
    return formats::TimeCodeToPosition(ownUtils::SplitFields(line, ':', false), rate);
  } catch (const Error& error) {
    return error.Kind();
  }
}

using ListOutcome = std::variant<std::vector<Position>, ErrorKind>;

// The positions of the lines up to the first of fewer than four fields that is no drop-frame
// label, or the first error.
ListOutcome ExpectedPositions(const std::vector<std::string>& lines, FrameRate rate) {
  std::vector<Position> positions;
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = ExpectedFields(line);
    const bool dropFrame = IsDropFrameLine(fields, rate);
    if (fields.size() < 4 && !dropFrame) {
      break;
    }
    const Outcome outcome =
        dropFrame ? ExpectedDropFramePosition(fields) : ExpectedPosition(fields, rate);
    if (const auto* error = std::get_if<ErrorKind>(&outcome)) {
      return *error;
    }
    positions.push_back(std::get<Position>(outcome));
  }
  return positions;
}

// Where the list of `lines`, read whole, ended before more: at the first line that is neither
// a time code nor a drop-frame label of the NTSC rate, when lines that are not blank follow it,
// or when it is the first and not blank. A drop-frame label is digits, ":", digits, ":",
// digits, ";" and a digit after blanks.
std::optional<formats::ListEndedEarly> ExpectedEnd(const std::vector<std::string>& lines,
                                                   FrameRate rate) {
  const auto blank = [](const std::string& line) {
    return line.find_first_not_of(" \t\v\f") == std::string::npos;
  };
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::vector<std::string> fields = ExpectedFields(lines[index]);
    if (fields.size() >= 4 || IsDropFrameLine(fields, rate)) {
      continue;
    }
    const bool follow =
        !std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1, lines.end(), blank);
    if (!follow && (index > 0 || blank(lines[index]))) {
      return std::nullopt;
    }
    static const std::regex kLabel("^ *[0-9]+:[0-9]+:[0-9]+;[0-9]");
    return formats::ListEndedEarly{.lineNumber = index + 1,
                                   .line = lines[index],
                                   .dropFrameLabel = std::regex_search(lines[index], kLabel)};
  }
  return std::nullopt;
}

std::optional<formats::ListEndedEarly> ActualEnd(std::string_view text, FrameRate rate) {
  const std::optional<formats::PassedOver> passedOver =
      formats::ReadDvdlabList(text, rate).passedOver;
  if (!passedOver) {
    return std::nullopt;
  }
  const auto* end = std::get_if<formats::ListEndedEarly>(&*passedOver);
  Require(end != nullptr, "the DVD list passed over something other than lines");
  return *end;
}

ListOutcome ActualPositions(std::string_view text, FrameRate rate) {
  try {
    std::vector<Position> positions;
    for (const formats::Chapter& chapter : formats::ReadDvdlabList(text, rate).list.chapters) {
      positions.push_back(formats::PositionOfTicks(chapter.start));
    }
    return positions;
  } catch (const Error& error) {
    return error.Kind();
  }
}

// "-" at most, then exactly two digits: no field of a 32-bit position needs more.
bool IsTimeCodeField(std::string_view field) {
  if (field.starts_with('-')) {
    field.remove_prefix(1);
  }
  return field.size() == 2 && std::isdigit(static_cast<unsigned char>(field[0])) != 0 &&
         std::isdigit(static_cast<unsigned char>(field[1])) != 0;
}

// A position becomes a time code that reads back as the position cut to its frame; a negative
// one reads back as 0 within its first frame and is refused beyond.
void CheckRoundTrip(Position position, FrameRate rate) {
  const std::string line = formats::PositionToTimeCode(position, rate);
  const std::vector<std::string> fields = ExpectedFields(line);
  Require(fields.size() == 4, "a time code has other than four fields");
  for (const std::string& field : fields) {
    Require(IsTimeCodeField(field), "a time code field is not two digits");
  }
  const std::int64_t wholeFrames = position / formats::UnitsPerFrame(rate);
  const Outcome expected =
      wholeFrames < 0 ? Outcome(ErrorKind::ERangeError)
                      : Outcome(static_cast<Position>(wholeFrames * formats::UnitsPerFrame(rate)));
  Require(ActualPosition(line, rate) == expected, "a position does not survive its time code");
}

// A list read whole is written again, line for line as `PositionToTimeCode` gives them, and
// reads back the same.
void CheckWrittenList(const std::vector<Position>& positions, FrameRate rate) {
  const std::string written = formats::WriteDvdlabList(ChaptersAt(positions), rate);
  std::string expected;
  for (const Position position : positions) {
    expected += formats::PositionToTimeCode(position, rate) + "\r\n";
  }
  Require(written == expected, "the written list differs from its time codes");
  Require(ActualPositions(written, rate) == ListOutcome(positions),
          "a written list does not read back");
}

void FuzzAtRate(std::string_view text, const std::vector<std::string>& lines, FrameRate rate) {
  const ListOutcome positions = ActualPositions(text, rate);
  Require(positions == ExpectedPositions(lines, rate),
          "the positions of the list differ from the model");
  if (const auto* read = std::get_if<std::vector<Position>>(&positions)) {
    Require(ActualEnd(text, rate) == ExpectedEnd(lines, rate),
            "the line the list ended at before more differs from the model");
    CheckWrittenList(*read, rate);
  }
  for (const std::string& line : lines) {
    const Outcome outcome = ActualPosition(line, rate);
    Require(outcome == ExpectedPosition(ExpectedFields(line), rate),
            "TimeCodeToPosition differs from the model");
    if (const auto* position = std::get_if<Position>(&outcome)) {
      CheckRoundTrip(*position, rate);
    }
  }
  if (text.size() >= sizeof(Position)) {
    Position position = 0;
    std::memcpy(&position, text.data(), sizeof position);
    CheckRoundTrip(position, rate);
  }
}

void FuzzOne(std::string_view text) {
  const std::vector<std::string> lines = ExpectedLines(text);
  for (const FrameRate rate : kRates) {
    FuzzAtRate(text, lines, rate);
  }
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chapmark::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
