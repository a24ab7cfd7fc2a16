#include <cstdint>
#include <string>
#include <vector>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ini/ini_document.h"
#include "ownutils/unique_file_name.h"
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
  std::string name;
  for (std::int32_t keyNumber = 0;; keyNumber = CheckedAdd(keyNumber, 1)) {
    const std::string markerValue =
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

// The chapter list of the project at `projectPath`. The project is done with once its
// positions are read, before the list is made.
std::string ChapterListOf(const std::string& projectPath) {
  const std::vector<std::int32_t> positionList =
      ReadMarkerPositions(ini::IniDocument(platform::ReadWholeFile(projectPath).bytes));
  std::string text;
  for (const std::int32_t position : positionList) {
    text += PositionToTimeCode(position);
    text += "\r\n";
  }
  return text;
}

bool MakeEmptyFile(const std::string& path) {
  return platform::PublishNewFile(path, {}, std::nullopt);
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
  const std::string outputPath = ownUtils::MakeNewFile(wanted, MakeEmptyFile);
  // Filled only once complete: a run that fails or is killed leaves it empty or whole.
  const std::string chapterList = ChapterListOf(projectPath);
  if (chapterList.empty()) {
    return;
  }
  platform::ReplaceEmptyFile(outputPath, chapterList);
}

}  // namespace chapmark
