/*
 * Converts an NTSC drop-frame chapter line to a position in two steps. The first only tests the
 * line's shape and cuts seconds from frames, giving nothing on a mismatch; the second converts the
 * four pieces and raises on bad ones. No state is kept between them.
 */
#include "formats/drop_frame_label.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/field_to_integer.h"
#include "formats/time_code.h"

namespace chapmark::formats {
namespace {

// Why `label`, a drop-frame label of the DVD list, names no frame, in the program's words, for
// the catalogue to translate; nothing when it names one.
std::optional<std::string_view> WhyNoFrame(const TimeCode& label) {
  const bool inRange = label.hours >= 0 && label.minutes >= 0 && label.minutes <= 59 &&
                       label.seconds >= 0 && label.seconds <= 59 && label.frames >= 0 &&
                       label.frames < kNtscFrameRate.framesPerSecond;
  if (!inRange) {
    return language::Translatable(
        "ein Drop-Frame-Label z\xE4hlt Minuten und Sekunden von 00 bis 59, Bilder von 00 bis 29, "
        "und keines ist negativ");
  }
  // Comes after the range test, so 00:61:00;00 is refused for its minutes; 00:01:00;00 is refused
  // here, 00:10:00;00 passes.
  if (IsSkippedLabel(label, kNtscFrameRate)) {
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
  // The count test above makes index 2 valid. A second ";" stays in the frames field.
  const std::size_t separator = fields[2].find(';');
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  return std::array{fields[0], fields[1], fields[2].substr(0, separator),
                    fields[2].substr(separator + 1)};
}

Position DropFrameLabelToPosition(const std::array<std::string_view, 4>& fields,
                                  std::string_view line) {
  // Braces evaluate left to right, so the first malformed field is the one reported.
  const TimeCode label{.hours = FieldToInteger(fields[0]),
                       .minutes = FieldToInteger(fields[1]),
                       .seconds = FieldToInteger(fields[2]),
                       .frames = FieldToInteger(fields[3]),
                       .dropFrame = true};
  if (const std::optional<std::string_view> why = WhyNoFrame(label)) {
    RaiseBadChapterLine(line, *why);
  }
  const std::int64_t frame = FrameOfTimeCode(label, kNtscFrameRate);
  const std::int64_t position = frame * UnitsPerFrame(kNtscFrameRate);
  // Hours have no upper limit until here: 20:00:00;00 is frame 2,157,840, times 1001 is
  // 2,159,997,840, past 2,147,483,647. Negative fields were refused above, so one bound is enough.
  if (position > std::numeric_limits<Position>::max()) {
    RaiseIntOverflow();
  }
  return static_cast<Position>(position);
}

}  // namespace chapmark::formats
