#include "program/run_program.h"

#include <new>
#include <stdexcept>

#include "console/console.h"
#include "errors/error_report.h"
#include "getoptlib/getoptlib.h"
#include "ownutils/path_names.h"
#include "platform/platform.h"
#include "program/driver.h"

namespace chapmark {
namespace {

int ReportError(const Error& error) {
  // The executable's own name, not argv[0]: start-up may have failed before filling it.
  const std::string moduleName = ownUtils::ExtractFileName(platform::ExecutablePath());
  console::WriteError(BuildErrorReport(error, moduleName));
  return 1;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  try {
    try {
      platform::RememberProcessArguments(argc, argv);
      getoptlib::LoadArguments();
      RunDriver();
      console::Flush();
      return 0;
    } catch (const std::bad_alloc&) {
      RaiseOutOfMemory();
    } catch (const std::length_error&) {
      // A file larger than a string can hold, on a 32-bit system: memory it cannot have.
      RaiseOutOfMemory();
    }
  } catch (const Error& error) {
    return ReportError(error);
  }
}

}  // namespace chapmark
