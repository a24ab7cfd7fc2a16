// Every chapter format that can be read: arbitrary bytes read as a list of it, which must
// either give positions or raise the program's own error; positions it gives, written again in
// the same format, must read back to themselves within the format's rounding.
//
// The input's first byte chooses the format, its second the frame rate (odd: NTSC); the rest
// is the list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "finding.h"
#include "formats/chapter_formats.h"

namespace chapmark::fuzz {
namespace {

using formats::ChapterFormat;
using formats::Position;

// How far a position may move through a list of `format` at `rate`: the part of a frame the DVD
// list drops, half a millisecond where a format counts them, the part of a second YouTube adds.
std::int64_t Tolerance(const ChapterFormat& format, formats::FrameRate rate) {
  if (format.name == "dvdlab") {
    return rate.unitsPerFrame - 1;
  }
  if (format.name == "ffmetadata") {
    return 0;
  }
  if (format.name == "youtube") {
    return 29999;
  }
  return 15;
}

std::vector<const ChapterFormat*> ReadableFormats() {
  std::vector<const ChapterFormat*> readable;
  for (const ChapterFormat& format : formats::ChapterFormats()) {
    if (format.reader != nullptr) {
      readable.push_back(&format);
    }
  }
  return readable;
}

void CheckFormat(const ChapterFormat& format, formats::FrameRate rate, std::string_view list) {
  std::vector<Position> positions;
  try {
    positions = format.reader(list, rate);
  } catch (const Error&) {
    return;
  }
  for (const Position position : positions) {
    Require(position >= 0, "a list read gave a negative position");
  }
  formats::ChapterTiming timing{.rate = rate, .duration = std::nullopt};
  if (!positions.empty() && positions.back() < std::numeric_limits<Position>::max() - 30000) {
    timing.duration = positions.back() + 30000;
  }
  std::string written;
  try {
    written = formats::WriteChapterList(format, positions, timing);
  } catch (const Error&) {
    return;  // the positions break a rule of the format, such as its order
  }
  std::vector<Position> reread;
  try {
    reread = format.reader(written, rate);
  } catch (const Error&) {
    Require(false, "a list the program wrote could not be read back");
  }
  Require(reread.size() == positions.size(), "a list read back has another number of chapters");
  const std::int64_t tolerance = Tolerance(format, rate);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const std::int64_t moved = std::int64_t{reread[index]} - positions[index];
    Require(std::abs(moved) <= tolerance, "a position moved too far through a written list");
  }
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using chapmark::formats::kNtscFrameRate;
  using chapmark::formats::kPalFrameRate;
  static const std::vector<const chapmark::formats::ChapterFormat*> formats =
      chapmark::fuzz::ReadableFormats();
  if (size < 2) {
    return 0;
  }
  const auto& format = *formats[data[0] % formats.size()];
  const auto rate = (data[1] & 1) != 0 ? kNtscFrameRate : kPalFrameRate;
  chapmark::fuzz::CheckFormat(format, rate,
                              std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  return 0;
}
