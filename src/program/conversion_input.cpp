#include "program/conversion_input.h"

#include <cstddef>

#include "console/console.h"
#include "errors/checked_int.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ini/numbered_key_scan.h"
#include "ownutils/path_names.h"
#include "ownutils/unique_file_name.h"
#include "platform/platform.h"
#include "program/conversion_state.h"

namespace chapmark {

bool TakeInputPath(ConversionState& state) {
  using getoptlib::argv;
  if (getoptlib::optind < getoptlib::argc) {
    CheckIndex(getoptlib::optind, 0, getoptlib::kHighestArgumentIndex);
    const std::string& input = argv[static_cast<std::size_t>(getoptlib::optind)];
    if (platform::FileExists(input)) {
      state.inputPath = input;
      return true;
    }
  }
  console::WriteLine("Datei nicht gefunden bzw. nicht angegeben!");
  help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
  return false;
}

std::string OutputPathBeside(std::string_view inputPath, std::string_view suffix) {
  std::string wanted = ownUtils::PathWithoutExt(platform::AbsolutePath(inputPath));
  wanted += suffix;
  return ownUtils::MakeUniqueFileName(wanted);
}

std::string_view MarkerKeyName(std::string& name, std::int32_t number) {
  ini::SetNumberedKeyName(name, kMarkerKeyPrefix, static_cast<std::uint64_t>(number));
  return name;
}

}  // namespace chapmark
