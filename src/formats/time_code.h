#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/chapter.h"
#include "formats/frame_rate.h"

// The time codes of editors, "HH:MM:SS:FF" at a rate their files do not state. A ";" before the
// frames (or as every separator, as Premiere writes it) marks a drop-frame label, which skips the
// first labels of each minute that is not a multiple of ten so that 29.97 and 59.94 fps stay
// with the clock.
namespace chapmark::formats {

/// The fields of a time code as read, not yet checked against a rate.
struct TimeCode {
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  std::int64_t frames = 0;
  bool dropFrame = false;

  bool operator==(const TimeCode&) const = default;
};

/// The time code `text`: four fields of one or two digits, ":" or ";" between them, a drop-frame
/// label when ";" comes before the frames. Nothing for any other text.
std::optional<TimeCode> SplitTimeCode(std::string_view text);

/// Why `code` names no frame at `rate`, in the program's words for the catalogue to translate
/// (minutes or seconds past 59, frames past the rate's second, a drop-frame label at a rate
/// without them or one that is skipped); nothing when it names one.
std::optional<std::string_view> WhyNoFrame(const TimeCode& code, FrameRate rate);

/// Whether `code`, a drop-frame label at `rate` (29.97 or 59.94), is one of those the count
/// skips: the first of a minute that is not a multiple of ten.
bool IsSkippedLabel(const TimeCode& code, FrameRate rate);

/// The frame that `code`, which names one (`WhyNoFrame`), names at `rate`, counted from 0.
std::int64_t FrameOfTimeCode(const TimeCode& code, FrameRate rate);

/// The start of that frame.
Ticks TicksOfTimeCode(const TimeCode& code, FrameRate rate);

/// The start of the frame that `code`, read from the line `line` numbered `number` (from 1) of a
/// list, names at `rate`. Raises `EConvertError` naming the line and saying why when it names
/// none.
Ticks TicksOfListTimeCode(const TimeCode& code, FrameRate rate, std::size_t number,
                          std::string_view line);

/// The non-drop time code "HH:MM:SS:FF" of `frame` (not negative) at `rate`: hours of at least
/// two digits.
std::string NonDropTimeCode(std::int64_t frame, FrameRate rate);

/// The time a user gives as a time code at `rate` (the start of an editor's timeline). Raises
/// `EConvertError` quoting `text` and saying what a time code looks like when it is none, or
/// why it names no frame.
Ticks ReadTimeCode(std::string_view text, FrameRate rate);

}  // namespace chapmark::formats
