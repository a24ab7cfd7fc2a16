#include "program/report_error.h"

#include <new>
#include <string>

#include "console/console.h"
#include "program/error_report.h"

namespace chapmark {

void ReportError(const Error& error, std::string_view moduleName) {
  const console::Device device = console::StandardErrorDevice();
  std::string report;
  try {
    report = BuildErrorReport(error, moduleName, device);
  } catch (const std::bad_alloc&) {
    // The failed attempt has given back what it had; this report needs a few hundred bytes.
    report = BuildErrorReport(OutOfMemoryError(), moduleName, device);
  }
  console::WriteError(report);
}

}  // namespace chapmark
