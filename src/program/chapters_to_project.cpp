#include <memory>
#include <span>
#include <string>

#include "console/console.h"
#include "ownutils/copy_project_file.h"
#include "ownutils/path_names.h"
#include "program/chapter_positions.h"
#include "program/conversion_input.h"
#include "program/conversion_state.h"
#include "program/conversions.h"
#include "program/marker_keys.h"
#include "program/marker_section_editor.h"

namespace chapmark {

void ConvertChaptersToProject() {
  ConversionState& state = conversionState;
  if (!TakeInputPath(state)) {
    return;
  }
  const std::string fullInputPath = platform::AbsolutePath(state.inputPath);
  state.projectPath = ownUtils::ChangeFileExt(fullInputPath, ".wbp");
  state.outputPath = OutputPathBeside(state.inputPath, "_dvdlab.wbp");
  // A missing project or a failed copy shows in the existence test below.
  ownUtils::CopyProjectFile(state.projectPath, state.outputPath);
  state.chapterFile.emplace(
      [file = std::shared_ptr<platform::InputFile>(platform::OpenInputFile(state.inputPath))](
          std::span<char> buffer) { return file->Read(buffer); });

  if (!platform::FileExists(state.outputPath)) {
    console::WriteLine("Ausgabedatei existiert nicht");
  }
  ini::IniFile& project = state.project.emplace(state.outputPath);
  // The whole list is read before the copy is touched: a list that fails leaves it as it was.
  const MarkerKeys keys(ReadChapterPositions(*state.chapterFile, state.fieldList,
                                             platform::FileSizeHint(state.inputPath)));
  state.chapterFile.reset();
  state.fieldList.clear();

  // The copy is rewritten in one pass where it can be; the document makes the keys one by one
  // where it cannot. No flush comes between the keys: a run stopped between MarkerNo and the
  // last group would leave a project whose MarkerNo promises markers it does not hold.
  MarkerSectionEditor editor(keys);
  if (!project.RewriteSection(kRulerSection, editor)) {
    WriteMarkerKeys(project, keys);
    project.Release();
  }
  state.project.reset();
}

}  // namespace chapmark
