// Every format that can be read, the project included: arbitrary bytes read as a file of it,
// which must either give chapters or raise the program's own error. Chapters it gives, written
// again in the same format, must read back as the same chapters within the format's rounding:
// as many, each start moved no further than the format rounds, each title kept where the
// format can hold it. Written and read once more, they must not change at all.
//
// The input's first byte chooses the format, its second the frame rate (odd: NTSC); the rest
// is the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "finding.h"
#include "formats/chapter.h"
#include "formats/chapter_formats.h"

namespace chapmark::fuzz {
namespace {

using formats::ChapterFormat;
using formats::ChapterList;
using formats::kTicksPerSecond;
using formats::Ticks;

// How far a start may move through a file of `format` at `rate`: the part of a frame the DVD
// list and Resolve's markers drop, half a unit of a project, half a nanosecond where ffmpeg's
// base cannot hold a tick, half a millisecond where a format counts them, half a microsecond of
// Audacity's labels, half a CD frame of a CUE sheet, the part of a second YouTube adds; nothing
// in podcasts' JSON, whose decimals name every tick.
Ticks Tolerance(const ChapterFormat& format, formats::FrameRate rate) {
  if (format.name == "dvdlab" || format.name == "resolve") {
    return rate.ticksPerFrame - 1;
  }
  if (format.name == "podcast") {
    return 0;
  }
  if (format.name == "wbp") {
    return formats::kTicksPerUnit / 2;
  }
  if (format.name == "ffmetadata") {
    return kTicksPerSecond / 1000000000 / 2;
  }
  if (format.name == "youtube") {
    return kTicksPerSecond - 1;
  }
  if (format.name == "cue") {
    return kTicksPerSecond / 75 / 2;
  }
  if (format.name == "audacity") {
    return kTicksPerSecond / 1000000 / 2;
  }
  return kTicksPerSecond / 1000 / 2;
}

// Whether every format that holds titles keeps `title` as it is: one line without blanks at
// either end and without a "|", which Resolve's markers cannot hold, short enough for mp4chaps,
// not ending in a backslash, which ffmpeg reads with a blank after it.
bool KeptEverywhere(const std::string& title) {
  return !title.empty() && title.size() <= 1023 &&
         title.find_first_of("\r\n|") == std::string::npos && title.find_first_of(" \t") != 0 &&
         !title.ends_with(' ') && !title.ends_with('\t') && !title.ends_with('\\');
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

// The chapters of `list` written in `format` and read back, or nothing when they break a rule
// of the format, such as its order, or the format is only read.
std::optional<ChapterList> ThroughFormat(const ChapterFormat& format, formats::FrameRate rate,
                                         const ChapterList& list) {
  if (format.writer == nullptr) {
    return std::nullopt;
  }
  std::string written;
  try {
    written = formats::WriteChapterList(format, list, rate);
  } catch (const Error&) {
    return std::nullopt;
  }
  try {
    return format.reader(written, rate).list;
  } catch (const Error&) {
    Require(false, "a file the program wrote could not be read back");
  }
  return std::nullopt;
}

void CheckFormat(const ChapterFormat& format, formats::FrameRate rate, std::string_view file) {
  ChapterList list;
  try {
    list = format.reader(file, rate).list;
  } catch (const Error&) {
    return;
  }
  if (!list.chapters.empty()) {
    list.length = list.chapters.back().start + kTicksPerSecond;
  }
  const std::optional<ChapterList> once = ThroughFormat(format, rate, list);
  if (!once) {
    return;
  }
  Require(once->chapters.size() == list.chapters.size(),
          "a file read back has another number of chapters");
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    const formats::Chapter& before = list.chapters[index];
    const formats::Chapter& after = once->chapters[index];
    Require(std::llabs(after.start - before.start) <= Tolerance(format, rate),
            "a start moved too far through a written file");
    if (!format.titles) {
      Require(after.title.empty(), "a format without titles gave one");
    } else if (KeptEverywhere(before.title) &&
               (format.name != "cue" || before.title.find('"') == std::string::npos)) {
      // A CUE sheet has no escape for a quote in a title: it is written as an apostrophe.
      Require(after.title == before.title, "a title changed through a written file");
    }
  }
  ChapterList again = *once;
  again.length = list.length;
  const std::optional<ChapterList> twice = ThroughFormat(format, rate, again);
  Require(twice && twice->chapters == once->chapters,
          "chapters written and read once change when written and read again");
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
