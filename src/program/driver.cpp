#include "program/driver.h"

#include "console/console.h"
#include "getoptlib/getoptlib.h"
#include "help/usage.h"
#include "ownutils/path_names.h"
#include "ownutils/version_string.h"
#include "program/conversions.h"

namespace chapmark {

void RunDriver() {
  using getoptlib::argv;
  getoptlib::opterr = false;
  bool reverseDirection = false;
  for (;;) {
    switch (getoptlib::getopt(getoptlib::argc, argv, getoptlib::kHighestArgumentIndex, "hrv")) {
      case 'h':
        help::ShowUsage(ownUtils::ExtractFileName(argv[0]));
        return;
      case 'v':
        console::WriteLine(console::Text(ownUtils::GetVersionString()));
        return;
      case 'r':
        reverseDirection = true;
        break;
      case -1:
        if (reverseDirection) {
          ConvertChaptersToProject();
        } else {
          ConvertProjectToChapters();
        }
        return;
      default:  // '?': the scanner knows no other result for "hrv"
        console::WriteLine(console::Text("Unknown option!"));
        return;
    }
  }
}

}  // namespace chapmark
