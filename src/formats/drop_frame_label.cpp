#include "formats/drop_frame_label.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/field_to_integer.h"

namespace chapmark::formats {
namespace {

constexpr std::int64_t kLabelsPerSecond = 30;
// Each minute that is not a multiple of ten starts at its label ;02.
constexpr std::int64_t kDroppedPerMinute = 2;

struct Label {
  std::int64_t hours;
  std::int64_t minutes;
  std::int64_t seconds;
  std::int64_t frames;
};

// Why `label` names no frame, in the program's words, for the catalogue to translate; nothing
// when it names one.
std::optional<std::string_view> WhyNoFrame(const Label& label) {
  const bool inRange = label.hours >= 0 && label.minutes >= 0 && label.minutes <= 59 &&
                       label.seconds >= 0 && label.seconds <= 59 && label.frames >= 0 &&
                       label.frames < kLabelsPerSecond;
  if (!inRange) {
    return language::Translatable(
        "ein Drop-Frame-Label z\xE4hlt Minuten und Sekunden von 00 bis 59, Bilder von 00 bis 29, "
        "und keines ist negativ");
  }
  if (label.minutes % 10 != 0 && label.seconds == 0 && label.frames < kDroppedPerMinute) {
    return language::Translatable(
        "die Bilder ;00 und ;01 gibt es nur in Minuten, die durch 10 teilbar sind");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::array<std::string_view, 4>> DropFrameFields(
    std::span<const std::string_view> fields) {
  if (fields.size() != 3) {
    return std::nullopt;
  }
  const std::size_t separator = fields[2].find(';');
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  return std::array{fields[0], fields[1], fields[2].substr(0, separator),
                    fields[2].substr(separator + 1)};
}

Position DropFrameLabelToPosition(const std::array<std::string_view, 4>& fields,
                                  std::string_view line) {
  const Label label{.hours = FieldToInteger(fields[0]),
                    .minutes = FieldToInteger(fields[1]),
                    .seconds = FieldToInteger(fields[2]),
                    .frames = FieldToInteger(fields[3])};
  if (const std::optional<std::string_view> why = WhyNoFrame(label)) {
    RaiseBadChapterLine(line, *why);
  }
  // The labels up to this one, less the two dropped at the start of each minute up to its own
  // that is not a multiple of ten.
  const std::int64_t minutesInAll = 60 * label.hours + label.minutes;
  const std::int64_t frame = (60 * minutesInAll + label.seconds) * kLabelsPerSecond + label.frames -
                             kDroppedPerMinute * (minutesInAll - minutesInAll / 10);
  const std::int64_t position = frame * UnitsPerFrame(kNtscFrameRate);
  if (position > std::numeric_limits<Position>::max()) {
    RaiseIntOverflow();
  }
  return static_cast<Position>(position);
}

}  // namespace chapmark::formats
