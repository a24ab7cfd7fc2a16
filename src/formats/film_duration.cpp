#include "formats/film_duration.h"

#include <charconv>
#include <optional>
#include <span>
#include <vector>

#include "errors/error.h"
#include "formats/clock_time.h"
#include "formats/dvdlab_list.h"
#include "ownutils/split_fields.h"

namespace chapmark::formats {
namespace {

[[noreturn]] void RaiseBadDuration(std::string_view text) {
  RaiseInvalidInput(console::Text("'").AddUserBytes(text).AddWords(
      "' ist keine g\xFCltige Filml\xE4nge (HH:MM:SS.mmm oder HH:MM:SS:FF)"));
}

// The value of a field of at most two digits, or nothing.
std::optional<int> TwoDigitValue(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  const bool whole = !field.empty() && field.size() <= 2 && field.front() != '-' &&
                     error == std::errc() && end == field.data() + field.size();
  return whole ? std::optional(value) : std::nullopt;
}

// "HH:MM:SS:FF" at `rate`, once minutes, seconds and frames are numbers in their range.
std::optional<Ticks> TimeCodeDuration(std::span<const std::string_view> fields, FrameRate rate) {
  const std::optional<int> minutes = TwoDigitValue(fields[1]);
  const std::optional<int> seconds = TwoDigitValue(fields[2]);
  const std::optional<int> frames = TwoDigitValue(fields[3]);
  // Hours are plain digits, as many as the clock reads.
  const bool hoursOk =
      !fields[0].empty() &&
      ClockToTicks({.hours = fields[0], .minutes = "0", .seconds = "0", .fraction = ""});
  if (!hoursOk || !minutes || *minutes > 59 || !seconds || *seconds > 59 || !frames ||
      *frames >= rate.framesPerSecond) {
    return std::nullopt;
  }
  return TicksOfPosition(TimeCodeToPosition(fields, rate));
}

// "HH:MM:SS.mmm", the fraction after "." or ",".
std::optional<Ticks> ClockDuration(std::span<const std::string_view> fields) {
  const std::size_t separator = fields[2].find_first_of(".,");
  if (fields[0].empty() || separator == std::string_view::npos ||
      separator + 1 == fields[2].size()) {
    return std::nullopt;
  }
  return ClockToTicks({.hours = fields[0],
                       .minutes = fields[1],
                       .seconds = fields[2].substr(0, separator),
                       .fraction = fields[2].substr(separator + 1)});
}

}  // namespace

Ticks ReadFilmDuration(std::string_view text, FrameRate rate) {
  const std::vector<std::string_view> fields = ownUtils::SplitFields(text, ':', false);
  std::optional<Ticks> duration;
  if (fields.size() == 4) {
    duration = TimeCodeDuration(fields, rate);
  } else if (fields.size() == 3) {
    duration = ClockDuration(fields);
  }
  if (!duration) {
    RaiseBadDuration(text);
  }
  return *duration;
}

}  // namespace chapmark::formats
