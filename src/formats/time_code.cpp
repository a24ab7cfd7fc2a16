/*
 * Parses time codes, checks them against a rate and converts them to frames and ticks. The work
 * goes in a fixed order: `SplitTimeCode` looks at the shape alone, `WhyNoFrame` finds labels that
 * do not exist at the rate, and only then is the arithmetic of `FrameOfTimeCode` meaningful, as it
 * checks nothing itself. `TicksOfListTimeCode` and `ReadTimeCode` keep that order for list lines
 * and for user input.
 */
#include "formats/time_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/clock_time.h"
#include "formats/line_scanner.h"

namespace chapmark::formats {
namespace {

// A field of one or two digits, its value; nothing otherwise. Two digits keep every time code
// within the ticks' range at every rate.
std::optional<std::int64_t> TakeField(LineScanner& scanner) {
  const std::string_view digits = scanner.TakeDigits();
  if (digits.empty() || digits.size() > 2) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char digit : digits) {
    value = value * 10 + (digit - '0');
  }
  return value;
}

// The labels a drop-frame minute skips at `rate`: 2 at 29.97, 4 at 59.94.
std::int64_t DroppedPerMinute(FrameRate rate) {
  return rate.framesPerSecond / 15;
}

}  // namespace

std::optional<TimeCode> SplitTimeCode(std::string_view text) {
  LineScanner scanner(text, "");
  std::array<std::int64_t, 4> fields{};
  bool dropFrame = false;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    if (index > 0) {
      const bool semicolon = scanner.Take(";");
      if (!semicolon && !scanner.Take(":")) {
        return std::nullopt;
      }
      // Overwritten at each separator, so the last one decides: "01;00;00;00" is drop-frame,
      // "01;00;00:00" is not.
      dropFrame = semicolon;
    }
    const std::optional<std::int64_t> field = TakeField(scanner);
    if (!field) {
      return std::nullopt;
    }
    fields[index] = *field;
  }
  if (!scanner.Rest().empty()) {
    return std::nullopt;
  }
  return TimeCode{.hours = fields[0],
                  .minutes = fields[1],
                  .seconds = fields[2],
                  .frames = fields[3],
                  .dropFrame = dropFrame};
}

std::optional<std::string_view> WhyNoFrame(const TimeCode& code, FrameRate rate) {
  if (code.minutes > 59 || code.seconds > 59) {
    return language::Translatable("Minuten und Sekunden z\xE4hlen von 00 bis 59");
  }
  if (code.frames >= rate.framesPerSecond) {
    return language::Translatable("die Bilder z\xE4hlen von 00 bis unter die Bildrate");
  }
  if (!code.dropFrame) {
    return std::nullopt;
  }
  // Slowed rates such as 23.976 drop no labels, so the rate must also count a multiple of 30
  // frames.
  if (!IsSlowedRate(rate) || rate.framesPerSecond % 30 != 0) {
    return language::Translatable(
        "ein Drop-Frame-Zeitcode (\";\" vor den Bildern) gibt es nur bei 29.97 und 59.94 Bildern "
        "je Sekunde");
  }
  if (IsSkippedLabel(code, rate)) {
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and "be" would become part of it.
    return language::Translatable(
        "diesen Drop-Frame-Zeitcode \xFC"
        "berspringt die Z\xE4hlung am Anfang jeder Minute, die nicht durch 10 teilbar ist");
  }
  return std::nullopt;
}

// At 29.97, 00:01:00;00 and 00:01:00;01 are skipped and 00:01:00;02 is the minute's first label,
// while 00:10:00;00 exists. `dropFrame` is not looked at here; the caller has to.
bool IsSkippedLabel(const TimeCode& code, FrameRate rate) {
  return code.minutes % 10 != 0 && code.seconds == 0 && code.frames < DroppedPerMinute(rate);
}

std::int64_t FrameOfTimeCode(const TimeCode& code, FrameRate rate) {
  const std::int64_t minutesInAll = 60 * code.hours + code.minutes;
  const std::int64_t labels =
      (60 * minutesInAll + code.seconds) * rate.framesPerSecond + code.frames;
  if (!code.dropFrame) {
    return labels;
  }
  // Takes off the labels skipped so far, in every minute but each tenth. At 29.97, 00:01:00;02 is
  // label 1802 less 2 * (1 - 0), frame 1800, right after 00:00:59;29; 00:10:00;00 is 18000 less 2
  // * (10 - 1), frame 17982.
  return labels - DroppedPerMinute(rate) * (minutesInAll - minutesInAll / 10);
}

Ticks TicksOfTimeCode(const TimeCode& code, FrameRate rate) {
  return FrameOfTimeCode(code, rate) * rate.ticksPerFrame;
}

Ticks TicksOfListTimeCode(const TimeCode& code, FrameRate rate, std::size_t number,
                          std::string_view line) {
  if (const std::optional<std::string_view> why = WhyNoFrame(code, rate)) {
    RaiseBadListLineFor(number, line, *why);
  }
  return TicksOfTimeCode(code, rate);
}

// At 25 frames a second, frame 90061 is 3602 seconds and 11 frames, "01:00:02:11". Hours do not
// wrap at 24.
std::string NonDropTimeCode(std::int64_t frame, FrameRate rate) {
  const std::int64_t seconds = frame / rate.framesPerSecond;
  return ZeroPadded(seconds / 3600, 2) + ":" + ZeroPadded(seconds / 60 % 60, 2) + ":" +
         ZeroPadded(seconds % 60, 2) + ":" + ZeroPadded(frame % rate.framesPerSecond, 2);
}

Ticks ReadTimeCode(std::string_view text, FrameRate rate) {
  const std::optional<TimeCode> code = SplitTimeCode(text);
  if (!code) {
    RaiseInvalidInput(language::Message(
        "'%s' ist kein Zeitcode; ein Zeitcode sieht so aus: 01:00:00:00 (oder 01:00:00;00 als "
        "Drop-Frame-Zeitcode)",
        {language::User(text)}));
  }
  // Text of the right shape can still name no frame: "1:61:0:0" gets here and is refused for its
  // minutes.
  if (const std::optional<std::string_view> why = WhyNoFrame(*code, rate)) {
    RaiseInvalidInput(
        language::Message("'%s' ist kein g\xFCltiger Zeitcode; %s",
                          {language::User(text), language::Words(language::Translated(*why))}));
  }
  return TicksOfTimeCode(*code, rate);
}

}  // namespace chapmark::formats
