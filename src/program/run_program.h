#pragma once

#include <span>

namespace chapmark {

/// The whole run of the program from `main`'s arguments (without the null pointer after them):
/// start-up, the driver, and the one place that catches an error. Returns the exit status: 0, or 1
/// after the error report on standard error.
int RunProgram(std::span<const char* const> mainArguments);

}  // namespace chapmark
