#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "formats/chapter_formats.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/unique_file_name.h"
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

bool MakeEmptyFile(const std::string& path) {
  return platform::PublishNewFile(path, {}, std::nullopt);
}

// Makes the empty chapter list under the first free name of `wanted`; returns that name.
std::string MakeEmptyList(std::string_view wanted) {
  return ownUtils::MakeNewFile(wanted, MakeEmptyFile);
}

// The project at `path`, read before the chapter list wanted at `wantedList` is made, so that
// a project refused for its encoding leaves none; one that cannot be read leaves the empty
// list all the same, as every other failure does.
std::string ReadProject(const std::string& path, std::string_view wantedList) {
  std::string project;
  try {
    project = platform::ReadWholeFile(path).bytes;
  } catch (...) {
    MakeEmptyList(wantedList);
    throw;
  }
  RefuseUtf16Text(project, path);
  return project;
}

}  // namespace

void ConvertProjectToChapters() {
  const formats::ChapterFormat& format = formats::DefaultChapterFormat();
  const std::optional<ConversionFiles> files =
      TakeConversionFiles(std::string("_chapters").append(format.extension));
  if (!files) {
    return;
  }
  std::string project = ReadProject(files->workingInput, files->wantedOutput);
  // The chapter list exists, empty, before the project is converted, so that a project without
  // markers, or one that fails, leaves it so.
  const std::string outputPath = MakeEmptyList(files->wantedOutput);
  // Filled only once complete: a run that fails or is killed leaves it empty or whole.
  const std::string chapterList = ChapterListOf(std::move(project), format);
  if (chapterList.empty()) {
    return;
  }
  platform::ReplaceEmptyFile(outputPath, chapterList);
}

}  // namespace chapmark
