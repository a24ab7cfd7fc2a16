#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "formats/chapter_formats.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/placeholder_file.h"
#include "platform/platform.h"
#include "program/conversion_files.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

// The positions of the markers of the project `project`.
std::vector<formats::Position> MarkersOf(std::string project) {
  return formats::ReadMarkerPositions(ini::IniDocument(std::move(project)));
}

// The DVD list's order: the list exists, empty, before the project is read, so that a project
// without markers, or one that fails, leaves it so; it is filled only once complete, so a run
// that fails or is killed leaves it empty or whole.
void WriteIntoEmptyFileFirst(const ConversionFiles& files, const formats::ChapterFormat& format,
                             const formats::ChapterTiming& timing) {
  const ownUtils::PlaceholderFile output(files.wantedOutput);
  // The project is done with once its positions are read, before the list is made.
  const std::string chapterList =
      formats::WriteChapterList(format, MarkersOf(ReadTextFile(files.workingInput).bytes), timing);
  if (!chapterList.empty()) {
    output.Fill(chapterList);
  }
}

}  // namespace

void ConvertProjectToChapters(const formats::ChapterFormat& format,
                              const formats::ChapterTiming& timing) {
  const std::optional<ConversionFiles> files =
      TakeConversionFiles(std::string("_chapters").append(format.extension));
  if (!files) {
    return;
  }
  if (format.emptyFileFirst) {
    WriteIntoEmptyFileFirst(*files, format, timing);
    return;
  }
  const std::vector<formats::Position> positions =
      MarkersOf(ReadTextFile(files->workingInput).bytes);
  PublishUnderFreeName(files->wantedOutput, formats::WriteChapterList(format, positions, timing),
                       std::nullopt);
  if (format.notes != nullptr) {
    for (const std::string& note : format.notes(positions, timing)) {
      console::WriteLine(console::Text(note));
    }
  }
}

}  // namespace chapmark
