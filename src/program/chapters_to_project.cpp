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

// Makes the new project, whole, under the first name of the sequence of `wanted` that is free
// when it is made. A project that cannot be made is reported as the INI write error of
// `firstFreeName`, the name chosen before the inputs were read, as projects always have been.
void PublishProject(std::string_view wanted, const std::string& firstFreeName,
                    const std::string& bytes, std::optional<std::uint32_t> permissions) {
  try {
    PublishUnderFreeName(wanted, bytes, permissions);
  } catch (const Error&) {
    RaiseIniFileException(firstFreeName);
  }
}

}  // namespace

void ConvertChaptersToProject(const formats::ChapterFormat& format, formats::FrameRate rate) {
  formats::RequireReader(format);
  const std::optional<ConversionFiles> files =
      TakeConversionFiles(std::string("_").append(format.name).append(kProjectExtension));
  if (!files) {
    return;
  }
  const std::string projectPath = ownUtils::ChangeFileExt(files->workingInput, kProjectExtension);
  const std::string firstFreeName =
      platform::AbsolutePath(ownUtils::MakeUniqueFileName(files->wantedOutput));
  // The project is read whole where it used to be copied; one that exists but cannot be read,
  // or one that may exist where the system cannot tell, is an error, not a missing project.
  std::optional<platform::FileContents> project;
  if (FileFound(projectPath)) {
    project = ReadTextFile(projectPath);
  }
  const std::string chapterList = ReadTextFile(files->workingInput).bytes;
  if (!project) {
    console::WriteLine(console::Text("Ausgabedatei existiert nicht"));
  }
  // The whole list is read before the project is touched: a list that fails makes nothing.
  const std::vector<formats::Position> positions = format.reader(chapterList, rate);
  ini::IniDocument document(project ? std::move(project->bytes) : std::string());
  formats::WriteMarkerKeys(document, positions);
  PublishProject(files->wantedOutput, firstFreeName, document.Serialize(),
                 project ? std::optional(project->permissions) : std::nullopt);
}

}  // namespace chapmark
