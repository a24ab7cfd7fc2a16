#include "program/conversion_files.h"

#include <cstddef>
#include <utility>

#include "console/console.h"
#include "errors/checked_int.h"
#include "errors/error.h"
#include "errors/message.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ini/text_lines.h"
#include "ownutils/byte_order_mark.h"
#include "ownutils/path_names.h"
#include "ownutils/unique_file_name.h"
#include "program/conversions.h"

namespace chapmark {

std::optional<ConversionFiles> TakeConversionFiles(std::string_view outputSuffix,
                                                   const std::optional<std::string>& exactOutput) {
  using getoptlib::argv;
  if (getoptlib::optind < getoptlib::argc) {
    CheckIndex(getoptlib::optind, 0, getoptlib::kHighestArgumentIndex);
    const std::string& input = argv[static_cast<std::size_t>(getoptlib::optind)];
    // Without -o, "-" is the file of that name, as it has always been.
    const bool standardInput = exactOutput && input == kStandardStream;
    if (standardInput || FileFound(input)) {
      ConversionFiles files{standardInput ? input : platform::WorkingPath(input), standardInput,
                            std::string(), OutputTarget::kBesideInput};
      if (!exactOutput) {
        files.wantedOutput =
            ownUtils::PathWithoutExt(files.workingInput) + std::string(outputSuffix);
      } else if (*exactOutput == kStandardStream) {
        files.wantedOutput = *exactOutput;
        files.target = OutputTarget::kStandardOutput;
      } else if (FileFound(*exactOutput)) {
        // Told early: a name the user chose is never replaced, and no input need be read.
        RaiseOutputTaken(platform::AbsolutePath(*exactOutput));
      } else {
        files.wantedOutput = platform::WorkingPath(*exactOutput);
        files.target = OutputTarget::kExactName;
      }
      return files;
    }
  }
  console::WriteLine(language::Message("Datei nicht gefunden bzw. nicht angegeben!", {}));
  help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
  return std::nullopt;
}

bool FileFound(std::string_view path) {
  const platform::FileExistence existence = platform::TestFileExistence(path);
  if (existence.unknown) {
    RaiseInOutError(*existence.unknown);
  }
  return existence.found;
}

namespace {

// Refuses `bytes` of the input that messages call `reportedName` when they hold more than
// `mostLines` lines.
void RequireFewEnoughLines(std::string_view bytes, std::string_view reportedName,
                           std::size_t mostLines) {
  // Every line takes at least a byte, so only a text of as many bytes as lines is counted.
  if (bytes.size() >= mostLines && ini::CountLines(bytes) > mostLines) {
    RaiseTooManyLines(reportedName, mostLines);
  }
}

// `contents` of the input that messages call `reportedName`, refused when UTF-16 (unless
// `utf16`) or when it holds more lines than the program reads.
platform::FileContents TextOnly(platform::FileContents contents, std::string_view reportedName,
                                std::size_t mostLines, bool utf16 = false) {
  if (!utf16 && ownUtils::StartsWithUtf16ByteOrderMark(contents.bytes)) {
    RaiseUtf16Text(reportedName);
  }
  RequireFewEnoughLines(contents.bytes, reportedName, mostLines);
  return contents;
}

}  // namespace

std::string InputName(const ConversionFiles& files) {
  return files.standardInput ? std::string(kStandardStream)
                             : platform::AbsolutePath(files.workingInput);
}

platform::FileContents ReadTextFile(std::string_view path, std::size_t mostLines) {
  return TextOnly(platform::ReadWholeFile(path), platform::AbsolutePath(path), mostLines);
}

platform::FileContents ReadInput(const ConversionFiles& files, std::size_t mostLines, bool utf16) {
  if (files.standardInput) {
    return TextOnly(platform::ReadStandardInput(kStandardStream), kStandardStream, mostLines,
                    utf16);
  }
  return TextOnly(platform::ReadWholeFile(files.workingInput),
                  platform::AbsolutePath(files.workingInput), mostLines, utf16);
}

void RequireNoUtf16(const ConversionFiles& files, std::string_view bytes) {
  if (ownUtils::StartsWithUtf16ByteOrderMark(bytes)) {
    RaiseUtf16Text(InputName(files));
  }
}

void RequireFewEnoughInputLines(const ConversionFiles& files, std::string_view bytes,
                                std::size_t mostLines) {
  RequireFewEnoughLines(bytes, InputName(files), mostLines);
}

std::string ReportedOutputName(const ConversionFiles& files) {
  switch (files.target) {
    case OutputTarget::kBesideInput:
      return platform::AbsolutePath(ownUtils::MakeUniqueFileName(files.wantedOutput));
    case OutputTarget::kExactName:
      return platform::AbsolutePath(files.wantedOutput);
    case OutputTarget::kStandardOutput:
      break;
  }
  return files.wantedOutput;
}

void PublishOutput(const ConversionFiles& files, const std::string& bytes,
                   std::optional<std::uint32_t> permissions, const std::string& reportedName,
                   OutputNotMade notMade) {
  // The run's lines are all known by now. Written out first, a failure to write them (standard
  // output full or closed) ends the run before the output exists, so a retry finds no file of
  // its own in the way.
  console::Flush();
  if (files.target == OutputTarget::kStandardOutput) {
    console::WriteData(bytes);
    return;
  }
  const auto publish = [&bytes, permissions](const std::string& name) {
    return platform::PublishNewFile(name, bytes, permissions);
  };
  bool made = true;
  try {
    if (files.target == OutputTarget::kExactName) {
      made = publish(files.wantedOutput);
    } else {
      ownUtils::MakeNewFile(files.wantedOutput, publish);
    }
  } catch (const Error& cause) {
    notMade(reportedName, cause);
  }
  if (!made) {
    RaiseOutputTaken(reportedName);
  }
}

}  // namespace chapmark
