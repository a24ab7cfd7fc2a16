#include "program/run_program.h"

#include <new>
#include <stdexcept>

#include "console/console.h"
#include "errors/message_catalogue.h"
#include "getoptlib/getoptlib.h"
#include "ownutils/path_names.h"
#include "platform/platform.h"
#include "program/driver.h"
#include "program/report_error.h"

namespace chapmark {

int RunProgram(std::span<const char* const> mainArguments) {
  // A program may be started without even its own name.
  const std::string_view programArgument =
      mainArguments.empty() || mainArguments[0] == nullptr ? "" : mainArguments[0];
  try {
    try {
      // First, so that every message, the report of a failed start-up among them, is in the
      // user's language.
      language::ChooseMessageCatalogue(platform::ExecutablePath(programArgument));
      platform::PrepareProcess();
      getoptlib::LoadArguments(programArgument,
                               mainArguments.subspan(mainArguments.empty() ? 0 : 1));
      RunDriver();
      console::Flush();
      return 0;
    } catch (const std::bad_alloc&) {
      RaiseOutOfMemory();
    } catch (const std::length_error&) {
      // A text longer than a string can hold (a chapter list of a huge project on a 32-bit
      // system): memory the program cannot have.
      RaiseOutOfMemory();
    }
  } catch (const Error& error) {
    // The executable's own name, not argv[0]: start-up may have failed before filling it.
    ReportError(error, ownUtils::ExtractFileName(platform::ExecutablePath(programArgument)));
    return 1;
  }
}

}  // namespace chapmark
