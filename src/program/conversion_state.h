#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "ownutils/split_fields.h"
#include "platform/platform.h"
#include "program/chapter_list_reader.h"

namespace chapmark {

/// What the one conversion of a run works on. Each conversion opens and releases the files it
/// uses; the rest lives until the run ends.
struct ConversionState {
  std::string inputPath;    ///< the input as the command line names it
  std::string projectPath;  ///< absolute path of the project that is copied
  std::string outputPath;   ///< absolute path of the file the conversion creates
  std::optional<ini::IniFile> project;
  std::optional<platform::OutputFile> outputFile;
  std::optional<ChapterListReader> chapterFile;
  ownUtils::FieldViews fieldList;  ///< views into the chapter line last cut into fields
  std::vector<std::int32_t> positionList;
};

/// The module-level state of the conversions; a test starts afresh by assigning `{}`.
extern ConversionState conversionState;

}  // namespace chapmark
