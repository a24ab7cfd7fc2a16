#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/chapter_formats.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/placeholder_file.h"
#include "platform/platform.h"
#include "program/conversion_files.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

// The chapter list in `format` of the markers of the project `project`.
std::string ChapterListOf(std::string project, const formats::ChapterFormat& format) {
  // The project is done with once its positions are read, before the list is made.
  const std::vector<formats::Position> positions =
      formats::ReadMarkerPositions(ini::IniDocument(std::move(project)));
  return format.writer(positions, formats::kPalFrameRate);
}

}  // namespace

void ConvertProjectToChapters() {
  const formats::ChapterFormat& format = formats::DefaultChapterFormat();
  const std::optional<ConversionFiles> files =
      TakeConversionFiles(std::string("_chapters").append(format.extension));
  if (!files) {
    return;
  }
  // The chapter list exists, empty, before the project is read, so that a project without
  // markers, or one that fails, leaves it so.
  const ownUtils::PlaceholderFile output(files->wantedOutput);
  // Filled only once complete: a run that fails or is killed leaves it empty or whole.
  const std::string chapterList = ChapterListOf(ReadTextFile(files->workingInput).bytes, format);
  if (chapterList.empty()) {
    return;
  }
  output.Fill(chapterList);
}

}  // namespace chapmark
