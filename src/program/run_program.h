#pragma once

namespace chapmark {

/// The whole run of the program from `main`'s arguments: start-up, the driver, and the one
/// place that catches an error. Returns the exit status: 0, or 1 after the error report on
/// standard error.
int RunProgram(int argc, const char* const* argv);

}  // namespace chapmark
