#include "console/console.h"

#include "errors/error.h"
#include "platform/platform.h"

namespace chapmark::console {
namespace {

// Off a terminal, output is collected up to this size before it is written out.
constexpr std::size_t kBlockSize = std::size_t{64} << 10;

struct StandardOutput {
  std::string pending;
  bool terminal = false;
  bool capturing = false;
  std::string captured;
};

StandardOutput& Output() {
  static StandardOutput output;
  return output;
}

// Writes out what is pending; tells whether that failed. The buffer is empty afterwards in
// either case, so the error report that follows a failure does not fail again on the same
// bytes.
bool WritePendingFails() {
  std::string bytes;
  bytes.swap(Output().pending);
  return !bytes.empty() && !platform::WriteStandardOutput(bytes);
}

void FlushOrRaise() {
  if (WritePendingFails()) {
    RaiseInOutError(kStdoutWriteFailed);
  }
}

}  // namespace

std::string LineBytes(const Text& line, CodePage codePage) {
  std::string bytes;
  for (const TextPiece& piece : line.Pieces()) {
    bytes += platform::ConsoleBytes(piece.bytes, piece.origin, codePage);
  }
  bytes += platform::ConsoleLineEnd();
  return bytes;
}

void WriteLine(const Text& line, CodePage codePage) {
  StandardOutput& output = Output();
  if (output.capturing) {
    output.captured += LineBytes(line, codePage);
    return;
  }
  // Asked afresh for every buffer, so the choice follows standard output when it is redirected
  // while the program runs (as the tests do); on a terminal that is once a line.
  if (output.pending.empty()) {
    output.terminal = platform::StandardOutputIsTerminal();
  }
  output.pending += LineBytes(line, codePage);
  if (output.terminal || output.pending.size() >= kBlockSize) {
    FlushOrRaise();
  }
}

void Flush() {
  FlushOrRaise();
}

void WriteError(std::string_view bytes) {
  // This is the way out of a failed run; a failure of standard output must not stop the
  // report about the first error.
  WritePendingFails();
  platform::WriteStandardError(bytes);
}

CapturedOutput::CapturedOutput() {
  FlushOrRaise();
  Output().captured.clear();
  Output().capturing = true;
}

CapturedOutput::~CapturedOutput() {
  Output().capturing = false;
}

const std::string& CapturedOutput::Text() const {
  return Output().captured;
}

}  // namespace chapmark::console
