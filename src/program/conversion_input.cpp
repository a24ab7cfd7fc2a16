/*
 * Finds the input at the first argument left after option scanning, and derives from a path the
 * name of the output beside it.
 */
#include "program/conversion_input.h"

#include <cstddef>

#include "console/console.h"
#include "errors/checked_int.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/path_names.h"
#include "platform/platform.h"

namespace chapmark {

std::optional<std::string> TakeInputPath() {
  using getoptlib::argv;
  if (getoptlib::optind < getoptlib::argc) {
    // Checked before the cast, which would turn a negative index into a huge one.
    CheckIndex(getoptlib::optind, 0, getoptlib::kHighestArgumentIndex);
    const std::string& input = argv[static_cast<std::size_t>(getoptlib::optind)];
    if (platform::FileExists(input)) {
      return input;
    }
  }
  // No argument and no file at the named path both end here.
  console::WriteLine(console::Text("Datei nicht gefunden bzw. nicht angegeben!"));
  help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
  return std::nullopt;
}

std::string WantedOutputPath(std::string_view fullInputPath, std::string_view suffix) {
  // "film.wbp" with "_chapters.txt" gives "film_chapters.txt".
  return ownUtils::PathWithoutExt(fullInputPath) + std::string(suffix);
}

}  // namespace chapmark
