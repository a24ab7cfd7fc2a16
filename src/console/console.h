#pragma once

#include <string>
#include <string_view>

// The program's one way to standard output and standard error. Standard output is written at
// once, line by line, on a terminal and collected in a buffer otherwise; it is always written
// out before anything goes to standard error. A failed write to standard output raises
// `EInOutError` 105.
namespace chapmark::console {

/// Writes `bytes` and CR LF to standard output.
void WriteLine(std::string_view bytes);

/// Writes out what standard output still holds.
void Flush();

/// Writes out standard output, then `bytes` unchanged to standard error. A failure there is
/// ignored: there is nowhere left to report it.
void WriteError(std::string_view bytes);

/// While alive, standard output goes into a string instead of the stream (for tests).
class CapturedOutput {
 public:
  CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  ~CapturedOutput();

  /// Everything written since the capture began.
  const std::string& Text() const;
};

}  // namespace chapmark::console
