#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "errors/error.h"
#include "ini/ini_document.h"
#include "ownutils/path_names.h"
#include "ownutils/unique_file_name.h"
#include "platform/platform.h"
#include "program/chapter_positions.h"
#include "program/conversion_input.h"
#include "program/conversions.h"
#include "program/marker_keys.h"

namespace chapmark {
namespace {

// Makes the new project, whole, under the first name of the sequence of `wanted` that is free
// when it is made. A project that cannot be made is reported as the INI write error of
// `firstFreeName`, the name chosen before the inputs were read, as projects always have been.
void PublishProject(std::string_view wanted, const std::string& firstFreeName,
                    const std::string& bytes, std::optional<std::uint32_t> permissions) {
  try {
    ownUtils::MakeNewFile(wanted, [&bytes, permissions](const std::string& candidate) {
      return platform::PublishNewFile(candidate, bytes, permissions);
    });
  } catch (const Error&) {
    RaiseIniFileException(firstFreeName);
  }
}

}  // namespace

void ConvertChaptersToProject() {
  const std::optional<std::string> inputPath = TakeInputPath();
  if (!inputPath) {
    return;
  }
  const std::string fullInputPath = platform::AbsolutePath(*inputPath);
  const std::string projectPath = ownUtils::ChangeFileExt(fullInputPath, ".wbp");
  const std::string wanted = WantedOutputPath(fullInputPath, "_dvdlab.wbp");
  const std::string firstFreeName = ownUtils::MakeUniqueFileName(wanted);
  // The project is read whole where it used to be copied; one that exists but cannot be read
  // is an error, not a missing project.
  std::optional<platform::FileContents> project;
  if (platform::FileExists(projectPath)) {
    project = platform::ReadWholeFile(projectPath);
  }
  const std::string chapterList = platform::ReadWholeFile(*inputPath).bytes;
  if (!project) {
    console::WriteLine(console::Text("Ausgabedatei existiert nicht"));
  }
  // The whole list is read before the project is touched: a list that fails makes nothing.
  const std::vector<std::uint32_t> positions = ReadChapterPositions(chapterList);
  ini::IniDocument document(project ? std::move(project->bytes) : std::string());
  WriteMarkerKeys(document, positions);
  PublishProject(wanted, firstFreeName, document.Serialize(),
                 project ? std::optional(project->permissions) : std::nullopt);
}

}  // namespace chapmark
