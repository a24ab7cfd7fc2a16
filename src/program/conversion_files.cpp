#include "program/conversion_files.h"

#include <cstddef>
#include <utility>

#include "console/console.h"
#include "errors/checked_int.h"
#include "errors/error.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/byte_order_mark.h"
#include "ownutils/path_names.h"
#include "ownutils/unique_file_name.h"

namespace chapmark {

std::optional<ConversionFiles> TakeConversionFiles(std::string_view outputSuffix,
                                                   const std::optional<std::string>& exactOutput) {
  using getoptlib::argv;
  if (getoptlib::optind < getoptlib::argc) {
    CheckIndex(getoptlib::optind, 0, getoptlib::kHighestArgumentIndex);
    const std::string& input = argv[static_cast<std::size_t>(getoptlib::optind)];
    if (FileFound(input)) {
      std::string workingInput = platform::WorkingPath(input);
      if (exactOutput) {
        // Told early: a name the user chose is never replaced, and no input need be read.
        if (FileFound(*exactOutput)) {
          RaiseOutputTaken(platform::AbsolutePath(*exactOutput));
        }
        return ConversionFiles{std::move(workingInput), platform::WorkingPath(*exactOutput), true};
      }
      std::string wantedOutput = ownUtils::PathWithoutExt(workingInput) + std::string(outputSuffix);
      return ConversionFiles{std::move(workingInput), std::move(wantedOutput), false};
    }
  }
  console::WriteLine(console::Text("Datei nicht gefunden bzw. nicht angegeben!"));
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

platform::FileContents ReadTextFile(std::string_view path) {
  platform::FileContents contents = platform::ReadWholeFile(path);
  if (ownUtils::StartsWithUtf16ByteOrderMark(contents.bytes)) {
    RaiseUtf16Text(platform::AbsolutePath(path));
  }
  return contents;
}

std::string ReportedOutputName(const ConversionFiles& files) {
  return platform::AbsolutePath(
      files.exactOutput ? files.wantedOutput : ownUtils::MakeUniqueFileName(files.wantedOutput));
}

void PublishOutput(const ConversionFiles& files, const std::string& bytes,
                   std::optional<std::uint32_t> permissions, const std::string& reportedName,
                   OutputNotMade notMade) {
  const auto publish = [&bytes, permissions](const std::string& name) {
    return platform::PublishNewFile(name, bytes, permissions);
  };
  bool made = true;
  try {
    if (files.exactOutput) {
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
