#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "errors/error.h"
#include "formats/chapter_formats.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/placeholder_file.h"
#include "program/conversion_files.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

// The positions of the markers of the project `project`.
std::vector<formats::Position> MarkersOf(std::string project) {
  return formats::ReadMarkerPositions(ini::IniDocument(std::move(project)));
}

// The DVD list's order, when it is named after its project: the list exists, empty, before the
// project is read, so that a project without markers, or one that fails, leaves it so; it is
// filled only once complete, so a run that fails or is killed leaves it empty or whole.
void WriteIntoEmptyFileFirst(const ConversionFiles& files, const ConversionOptions& options) {
  const ownUtils::PlaceholderFile output(files.wantedOutput);
  // The project is done with once its positions are read, before the list is made.
  const std::string chapterList = formats::WriteChapterList(
      *options.format, MarkersOf(ReadInput(files, kMostProjectLines).bytes), options.timing);
  if (!chapterList.empty()) {
    output.Fill(chapterList);
  }
}

}  // namespace

void ConvertProjectToChapters(const ConversionOptions& options) {
  const formats::ChapterFormat& format = *options.format;
  const std::optional<ConversionFiles> files =
      TakeConversionFiles(std::string("_chapters").append(format.extension), options.output);
  if (!files) {
    return;
  }
  if (format.emptyFileFirst && files->target == OutputTarget::kBesideInput) {
    WriteIntoEmptyFileFirst(*files, options);
    return;
  }
  const std::string reportedName = ReportedOutputName(*files);
  const std::vector<formats::Position> positions =
      MarkersOf(ReadInput(*files, kMostProjectLines).bytes);
  const std::string chapterList = formats::WriteChapterList(format, positions, options.timing);
  if (format.notes != nullptr) {
    for (const std::string& note : format.notes(positions, options.timing)) {
      console::WriteLine(console::Text(note));
    }
  }
  PublishOutput(*files, chapterList, std::nullopt, reportedName,
                [](std::string_view name, const Error& cause) { RaiseFileNotMade(name, cause); });
}

}  // namespace chapmark
