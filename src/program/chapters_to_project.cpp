#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "errors/error.h"
#include "formats/chapter_formats.h"
#include "formats/project_markers.h"
#include "ini/ini_document.h"
#include "ownutils/path_names.h"
#include "ownutils/unique_file_name.h"
#include "platform/platform.h"
#include "program/conversion_files.h"
#include "program/conversions.h"

namespace chapmark {
namespace {

constexpr std::string_view kProjectExtension = ".wbp";

// A project that cannot be made is reported as the INI write error of the name chosen before
// the inputs were read, as projects always have been.
[[noreturn]] void RaiseProjectNotMade(std::string_view reportedName, const Error& /*cause*/) {
  RaiseIniFileException(reportedName);
}

// The project the list merges into: the one chosen, which must exist, or the one of the
// list's base name, which may be missing; a list from standard input has none.
std::optional<platform::FileContents> ReadProject(const ConversionFiles& files,
                                                  const ConversionOptions& options) {
  if (options.project) {
    const std::string project = platform::WorkingPath(*options.project);
    if (!files.standardInput &&
        platform::AbsolutePath(project) == platform::AbsolutePath(files.workingInput)) {
      RaiseInvalidInput(console::Text("'")
                            .AddUserBytes(platform::AbsolutePath(project))
                            .AddWords("' kann nicht Kapitelliste und Projekt zugleich sein"));
    }
    if (!FileFound(project)) {
      RaiseInOutError(InOutErrorCode::ProgramCode(2));
    }
    return ReadTextFile(project, kMostProjectLines);
  }
  if (files.standardInput) {
    return std::nullopt;
  }
  // A project that exists but cannot be read, or one that may exist where the system cannot
  // tell, is an error, not a missing project.
  const std::string projectPath = ownUtils::ChangeFileExt(files.workingInput, kProjectExtension);
  if (FileFound(projectPath)) {
    return ReadTextFile(projectPath, kMostProjectLines);
  }
  return std::nullopt;
}

}  // namespace

void ConvertChaptersToProject(const ConversionOptions& options) {
  const formats::ChapterFormat& format = *options.format;
  formats::RequireReader(format);
  const std::optional<ConversionFiles> files = TakeConversionFiles(
      std::string("_").append(format.name).append(kProjectExtension), options.output);
  if (!files) {
    return;
  }
  const std::string reportedName = ReportedOutputName(*files);
  std::optional<platform::FileContents> project = ReadProject(*files, options);
  std::string chapterList = ReadInput(*files, kMostListLines).bytes;
  if (!project) {
    console::WriteLine(console::Text("Ausgabedatei existiert nicht"));
  }
  // The whole list is read before the project is touched: a list that fails makes nothing.
  // Its bytes go once they are read, before the new project takes its room.
  const std::vector<formats::Position> positions =
      formats::ReadChapterList(format, std::exchange(chapterList, {}), options.timing.rate);
  ini::IniDocument document(project ? std::move(project->bytes) : std::string());
  formats::WriteMarkerKeys(document, positions);
  PublishOutput(*files, document.Serialize(),
                project ? std::optional(project->permissions) : std::nullopt, reportedName,
                RaiseProjectNotMade);
}

}  // namespace chapmark
