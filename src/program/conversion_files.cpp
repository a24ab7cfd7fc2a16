#include "program/conversion_files.h"

#include <cstddef>
#include <utility>

#include "console/console.h"
#include "errors/checked_int.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/path_names.h"
#include "platform/platform.h"

namespace chapmark {

std::optional<ConversionFiles> TakeConversionFiles(std::string_view outputSuffix) {
  using getoptlib::argv;
  if (getoptlib::optind < getoptlib::argc) {
    CheckIndex(getoptlib::optind, 0, getoptlib::kHighestArgumentIndex);
    const std::string& input = argv[static_cast<std::size_t>(getoptlib::optind)];
    if (platform::FileExists(input)) {
      std::string fullInput = platform::AbsolutePath(input);
      std::string wantedOutput = ownUtils::PathWithoutExt(fullInput) + std::string(outputSuffix);
      return ConversionFiles{input, std::move(fullInput), std::move(wantedOutput)};
    }
  }
  console::WriteLine(console::Text("Datei nicht gefunden bzw. nicht angegeben!"));
  help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
  return std::nullopt;
}

}  // namespace chapmark
