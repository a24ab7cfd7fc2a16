#pragma once

#include <string>
#include <string_view>

#include "errors/console_text.h"

// The program's one way to standard output and standard error, in the platform's console form
// (`platform::ConsoleBytes`) for what each stream leads to, each stream asked for itself.
// Standard output is written at once, line by line, on a terminal and collected in a buffer
// otherwise; it is always written out before anything goes to standard error. A failed write
// to standard output raises `EInOutError` 105. When standard output carries an output file's
// data, the program's lines go to standard error instead, so that the data stands alone.
namespace chapmark::console {

/// The bytes that `line` and its line end show as on the console in a line of `codePage` on
/// `device`.
std::string LineBytes(const Text& line, CodePage codePage, Device device);

/// Writes `line` and its line end to standard output, in a line of `codePage` in the form for
/// what standard output leads to.
void WriteLine(const Text& line, CodePage codePage = CodePage::kAnsi);

/// Writes out what standard output still holds.
void Flush();

/// Writes out standard output, then `bytes` unchanged to standard output: the data of an output
/// file, which no console rule touches.
void WriteData(std::string_view bytes);

/// What standard error leads to: what the bytes for `WriteError` are made for.
Device StandardErrorDevice();

/// Writes out standard output, then `bytes`, console bytes already, unchanged to standard
/// error. A failure there is ignored: there is nowhere left to report it.
void WriteError(std::string_view bytes);

/// While alive, the lines of `WriteLine` go to standard error, in its console form, unbuffered;
/// standard output carries only what `WriteData` writes.
class MessagesToStandardError {
 public:
  MessagesToStandardError();
  MessagesToStandardError(const MessagesToStandardError&) = delete;
  MessagesToStandardError& operator=(const MessagesToStandardError&) = delete;
  ~MessagesToStandardError();
};

/// While alive, standard output goes into a string instead of the stream (for tests).
class CapturedOutput {
 public:
  CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  ~CapturedOutput();

  /// Everything written since the capture began, as the console bytes a file would have got
  /// (a terminal's, when `PretendedDevices` says standard output is one).
  const std::string& Text() const;
};

/// While alive, the console takes standard output for `output` and standard error for `error`,
/// whatever they lead to (for tests).
class PretendedDevices {
 public:
  PretendedDevices(Device output, Device error);
  PretendedDevices(const PretendedDevices&) = delete;
  PretendedDevices& operator=(const PretendedDevices&) = delete;
  ~PretendedDevices();
};

}  // namespace chapmark::console
