#pragma once

#include <string_view>

#include "errors/error.h"

namespace chapmark {

/// Writes the report on `error` from the program named `moduleName` to standard error, made
/// for what standard error leads to. When making it runs out of memory, the report on
/// `EOutOfMemory` stands in its place: a run never ends without a report in its own words.
void ReportError(const Error& error, std::string_view moduleName);

}  // namespace chapmark
