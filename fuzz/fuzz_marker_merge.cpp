// The reverse conversion into a project that has markers of its own, as a property: whatever
// marker keys the project holds (up to 400 of them, numbered up to 600, so some lie past key
// 255 and some are missing), the chapters of a DVD list merged into it, up to 5,000 of them at
// whole frames, are exactly what the new project gives back: nothing of the old markers is
// read back beside them. A key is deleted once, as it always has been, so a project that holds
// a key twice, which no editor writes, is left out.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "finding.h"
#include "formats/chapter.h"
#include "formats/chapter_formats.h"
#include "formats/project_markers.h"

namespace chapmark::fuzz {
namespace {

using formats::Position;

constexpr int kMostOldKeys = 400;
constexpr std::int32_t kHighestOldKeyNumber = 600;
constexpr std::size_t kMostChapters = 5000;
constexpr Position kFrame = formats::UnitsPerFrame(formats::kPalFrameRate);

std::string OldProject(FuzzedDataProvider& input) {
  std::string project = "[Ruler]\r\n";
  std::set<std::int32_t> numbers;
  const int keys = input.ConsumeIntegralInRange(0, kMostOldKeys);
  for (int key = 0; key < keys; ++key) {
    const std::int32_t number = input.ConsumeIntegralInRange(0, kHighestOldKeyNumber);
    if (!numbers.insert(number).second) {
      continue;
    }
    project += formats::MarkerKeyName(number);
    project += '=';
    project += std::to_string(input.ConsumeIntegralInRange(0, 1000) * kFrame);
    project += " \r\n";
  }
  return project;
}

formats::ChapterList Chapters(FuzzedDataProvider& input) {
  formats::ChapterList chapters;
  chapters.chapters.resize(input.ConsumeIntegralInRange<std::size_t>(0, kMostChapters));
  for (formats::Chapter& chapter : chapters.chapters) {
    chapter.start = formats::TicksOfPosition(
        input.ConsumeIntegralInRange(0, std::numeric_limits<Position>::max() / kFrame) * kFrame);
  }
  return chapters;
}

}  // namespace
}  // namespace chapmark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chapmark;
  FuzzedDataProvider input(data, size);
  const std::string project = fuzz::OldProject(input);
  const formats::ChapterList chapters = fuzz::Chapters(input);

  const formats::ChapterFormat& list = formats::DefaultChapterFormat();
  const formats::FrameRate rate = formats::kPalFrameRate;
  const formats::ChapterList read =
      formats::ReadChapterList(list, formats::WriteChapterList(list, chapters, rate), rate).list;
  fuzz::Require(read == chapters, "the DVD list gives back its chapters at whole frames");

  const formats::ChapterFormat& wbp = formats::ProjectFormat();
  const std::string merged = formats::WriteChapterList(wbp, read, rate, project);
  fuzz::Require(formats::ReadChapterList(wbp, merged, rate).list == chapters,
                "the merged project gives back exactly the chapters merged into it");
  return 0;
}
