/*
 * Turns a film length typed by a user into ticks. The text is cut at its colons, and the number of
 * fields picks the reading: four are a time code counted in frames, one to three a clock time or
 * plain seconds. Both readings hand back nothing for a form they do not accept, and
 * `ReadFilmDuration` turns that into one error quoting the whole input.
 */
#include "formats/film_duration.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <vector>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/clock_time.h"
#include "formats/dvdlab_list.h"
#include "ownutils/split_fields.h"

namespace chapmark::formats {
namespace {

[[noreturn]] void RaiseBadDuration(std::string_view text) {
  RaiseInvalidInput(language::Message(
      "'%s' ist keine g\xFCltige Filml\xE4nge (HH:MM:SS.mmm, MM:SS, Sekunden oder HH:MM:SS:FF)",
      {language::User(text)}));
}

// The value of a field of at most two digits, or nothing.
std::optional<int> TwoDigitValue(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // `from_chars` reads a minus sign and stops quietly at the first byte that is no digit, so "-5"
  // is refused by its front and "5x" by where the reading ended.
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
  const bool hoursOk = SecondsToTicks(fields[0], "").has_value();
  // Frames count from 0, so at 25 a second 24 is the last one taken and 25 is refused.
  if (!hoursOk || !minutes || *minutes > 59 || !seconds || *seconds > 59 || !frames ||
      *frames >= rate.framesPerSecond) {
    return std::nullopt;
  }
  return TicksOfPosition(TimeCodeToPosition(fields, rate));
}

// "[[HH:]MM:]SS[.f]", the fraction after "." or ","; plain seconds may pass 59, as ffprobe
// prints a film's length.
std::optional<Ticks> ClockDuration(std::span<const std::string_view> fields) {
  const std::string_view last = fields.back();
  // Without a separator this is the field's length, which leaves the whole field as seconds and
  // the fraction empty. "12.5" gives 2, hence "12" and "5".
  const std::size_t separator = std::min(last.find_first_of(".,"), last.size());
  const std::string_view seconds = last.substr(0, separator);
  const std::string_view fraction = last.substr(std::min(separator + 1, last.size()));
  // A separator with nothing after it, as in "12.", is refused here, since its empty fraction
  // would look like none given.
  if (separator + 1 == last.size()) {
    return std::nullopt;
  }
  if (fields.size() == 1) {
    return SecondsToTicks(seconds, fraction);
  }
  // Empty hours stand for "MM:SS" below, so ":10:20" must stop here or it would look like "10:20".
  if (fields.front().empty()) {
    return std::nullopt;
  }
  return ClockToTicks({.hours = fields.size() == 3 ? fields[0] : "",
                       .minutes = fields[fields.size() - 2],
                       .seconds = seconds,
                       .fraction = fraction});
}

}  // namespace

Ticks ReadFilmDuration(std::string_view text, FrameRate rate) {
  const std::vector<std::string_view> fields = ownUtils::SplitFields(text, ':', false);
  std::optional<Ticks> duration;
  if (fields.size() == 4) {
    duration = TimeCodeDuration(fields, rate);
  } else if (!fields.empty() && fields.size() <= 3) {
    duration = ClockDuration(fields);
  }
  if (!duration) {
    RaiseBadDuration(text);
  }
  return *duration;
}

}  // namespace chapmark::formats
