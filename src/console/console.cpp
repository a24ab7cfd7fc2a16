#include "console/console.h"

#include <optional>

#include "errors/error.h"
#include "platform/platform.h"

namespace chapmark::console {
namespace {

// Off a terminal, output is collected up to this size before it is written out.
constexpr std::size_t kBlockSize = std::size_t{64} << 10;

struct StandardOutput {
  std::string pending;
  // What the pending bytes are made for.
  Device device = Device::kFileOrPipe;
  bool capturing = false;
  std::string captured;
  // Lines go to standard error while standard output carries data.
  bool linesToError = false;
};

StandardOutput& Output() {
  static StandardOutput output;
  return output;
}

struct Devices {
  Device output;
  Device error;
};

// What `PretendedDevices` says the streams lead to, while one is alive.
std::optional<Devices>& Pretended() {
  static std::optional<Devices> devices;
  return devices;
}

Device DeviceOf(bool terminal) {
  return terminal ? Device::kTerminal : Device::kFileOrPipe;
}

// A capture stands for a file, so that the bytes a test sees do not hang on where its own
// output goes.
Device StandardOutputDevice() {
  if (const std::optional<Devices>& pretended = Pretended()) {
    return pretended->output;
  }
  return Output().capturing ? Device::kFileOrPipe : DeviceOf(platform::StandardOutputIsTerminal());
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

std::string LineBytes(const Text& line, CodePage codePage, Device device) {
  std::string bytes;
  for (const TextPiece& piece : line.Pieces()) {
    bytes += platform::ConsoleBytes(piece.bytes, piece.origin, codePage, device);
  }
  bytes += platform::ConsoleLineEnd();
  return bytes;
}

void WriteLine(const Text& line, CodePage codePage) {
  StandardOutput& output = Output();
  if (output.linesToError) {
    platform::WriteStandardError(LineBytes(line, codePage, StandardErrorDevice()));
    return;
  }
  if (output.capturing) {
    output.captured += LineBytes(line, codePage, StandardOutputDevice());
    return;
  }
  // Asked afresh for every buffer, so the choice follows standard output when it is redirected
  // while the program runs (as the tests do); on a terminal that is once a line.
  if (output.pending.empty()) {
    output.device = StandardOutputDevice();
  }
  output.pending += LineBytes(line, codePage, output.device);
  if (output.device == Device::kTerminal || output.pending.size() >= kBlockSize) {
    FlushOrRaise();
  }
}

void Flush() {
  FlushOrRaise();
}

void WriteData(std::string_view bytes) {
  FlushOrRaise();
  if (Output().capturing) {
    Output().captured += bytes;
  } else if (!platform::WriteStandardOutput(bytes)) {
    RaiseInOutError(kStdoutWriteFailed);
  }
}

Device StandardErrorDevice() {
  if (const std::optional<Devices>& pretended = Pretended()) {
    return pretended->error;
  }
  return DeviceOf(platform::StandardErrorIsTerminal());
}

void WriteError(std::string_view bytes) {
  // This is the way out of a failed run; a failure of standard output must not stop the
  // report about the first error.
  WritePendingFails();
  platform::WriteStandardError(bytes);
}

MessagesToStandardError::MessagesToStandardError() {
  FlushOrRaise();
  Output().linesToError = true;
}

MessagesToStandardError::~MessagesToStandardError() {
  Output().linesToError = false;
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

PretendedDevices::PretendedDevices(Device output, Device error) {
  Pretended() = Devices{output, error};
}

PretendedDevices::~PretendedDevices() {
  Pretended().reset();
}

}  // namespace chapmark::console
