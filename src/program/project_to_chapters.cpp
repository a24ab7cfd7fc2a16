#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ini/ini_document.h"
#include "ownutils/placeholder_file.h"
#include "platform/platform.h"
#include "program/conversion_input.h"
#include "program/conversions.h"
#include "program/marker_keys.h"
#include "program/markers.h"

namespace chapmark {
namespace {

// The positions of the marker keys 0, 1, ... up to the first that is missing or holds "*".
std::vector<std::int32_t> ReadMarkerPositions(const ini::IniDocument& project) {
  std::vector<std::int32_t> positionList;
  // Room for a full group of positions a key, as the marker keys are written: a list of a
  // million markers then never moves into fresh memory as it grows. Room never used costs no
  // memory.
  positionList.reserve(project.KeyCount(kRulerSection) * kPositionsPerKey);
  std::string name;
  for (std::int32_t keyNumber = 0;; keyNumber = CheckedAdd(keyNumber, 1)) {
    const std::string_view markerValue =
        project.FindValue(kRulerSection, MarkerKeyName(name, keyNumber)).value_or("*");
    if (markerValue == "*") {
      return positionList;
    }
    const std::vector<std::int32_t> positions = ParseMarkerValue(markerValue);
    // The count of the list is a signed 32-bit integer, like every counter here.
    CheckedAdd(static_cast<std::int32_t>(positionList.size()),
               static_cast<std::int32_t>(positions.size()));
    positionList.insert(positionList.end(), positions.begin(), positions.end());
  }
}

// The chapter list of the project at `projectPath`, in the room the project was read into:
// once its positions are read the project is done with, and that memory is in place already,
// while fresh memory costs a page fault every 4 KiB. The list grows beyond it if it must.
std::string ChapterListOf(const std::string& projectPath) {
  std::string text = platform::ReadWholeFile(projectPath).bytes;
  const std::vector<std::int32_t> positionList = ReadMarkerPositions(ini::IniDocument(text));
  text.clear();
  for (const std::int32_t position : positionList) {
    text += PositionToTimeCode(position);
    text += "\r\n";
  }
  return text;
}

}  // namespace

void ConvertProjectToChapters() {
  const std::optional<std::string> inputPath = TakeInputPath();
  if (!inputPath) {
    return;
  }
  const std::string projectPath = platform::AbsolutePath(*inputPath);
  const std::string wanted = WantedOutputPath(projectPath, "_chapters.txt");
  // The chapter list exists, empty, before the project is read, so that a project without
  // markers, or one that fails, leaves it so.
  const ownUtils::PlaceholderFile output(wanted);
  // Filled only once complete: a run that fails or is killed leaves it empty or whole.
  const std::string chapterList = ChapterListOf(projectPath);
  if (chapterList.empty()) {
    return;
  }
  output.Fill(chapterList);
}

}  // namespace chapmark
