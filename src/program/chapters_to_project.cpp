#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "console/console.h"
#include "errors/checked_int.h"
#include "ownutils/copy_project_file.h"
#include "ownutils/path_names.h"
#include "ownutils/split_fields.h"
#include "program/conversion_input.h"
#include "program/conversion_state.h"
#include "program/conversions.h"
#include "program/markers.h"

namespace chapmark {
namespace {

// The highest marker key a copied project loses before the new markers go in. Keys above it
// stay as the project had them.
constexpr std::int32_t kHighestDeletedMarkerKey = 255;
constexpr std::int32_t kPositionsPerKey = 8;

void DeleteOldMarkers(ini::IniFile& project) {
  std::string keyName;
  for (std::int32_t keyNumber = 0; keyNumber <= kHighestDeletedMarkerKey; ++keyNumber) {
    project.DeleteKey(kRulerSection, MarkerKeyName(keyName, keyNumber));
  }
}

// Without the string std::to_string would make for each of a million positions.
void AppendDecimal(std::string& text, std::uint32_t value) {
  std::array<char, std::numeric_limits<std::uint32_t>::digits10 + 1> digits{};
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text.append(digits.data(), end);
}

}  // namespace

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

  const bool outputExisted = platform::FileExists(state.outputPath);
  if (!outputExisted) {
    console::WriteLine("Ausgabedatei existiert nicht");
  }
  ini::IniFile& project = state.project.emplace(state.outputPath);
  if (outputExisted) {
    DeleteOldMarkers(project);
  }

  std::string groupText;
  std::string keyName;
  std::int32_t inGroup = 0;
  std::int32_t keyNumber = 0;
  std::int32_t total = 0;
  for (;;) {
    // The view stays valid until the next line is read.
    const std::string_view line = state.chapterFile->ReadLine();
    const QuickPosition quick = QuickTimeCodeToPosition(line);
    if (!quick.taken) {
      ownUtils::SplitFieldsInto(line, ':', false, state.fieldList);
      if (state.fieldList.size() < 4) {
        break;
      }
    }
    total = CheckedAdd(total, 1);
    state.position = quick.taken ? quick.position : TimeCodeToPosition(state.fieldList);
    AppendDecimal(groupText, state.position);
    groupText += ' ';
    inGroup = CheckedAdd(inGroup, 1);
    if (inGroup == kPositionsPerKey) {
      project.WriteString(kRulerSection, MarkerKeyName(keyName, keyNumber), groupText);
      inGroup = 0;
      keyNumber = CheckedAdd(keyNumber, 1);
      groupText.clear();
    }
  }
  project.WriteInteger(kRulerSection, "MarkerNo", total);
  // The last, partial group follows the count, so in a new section its key comes after
  // MarkerNo. No flush comes between them: a run stopped there would leave a project whose
  // MarkerNo promises markers it does not hold. The release writes everything at once.
  if (!groupText.empty()) {
    project.WriteString(kRulerSection, MarkerKeyName(keyName, keyNumber), groupText);
  }
  project.Release();
  state.project.reset();
  state.fieldList.clear();
  state.chapterFile.reset();
}

}  // namespace chapmark
