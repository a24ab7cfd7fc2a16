#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/posix_io.h"
#include "version_record.h"

// The process-wide side of the POSIX platform: program path, environment, standard streams
// and the compiled-in version record.
namespace chapmark::platform {

std::string_view PathSeparators() {
  return "/";
}

void PrepareProcess() {
  // A reader that goes away must show up as a failed write (EPIPE), not end the process
  // before it can report.
  signal(SIGPIPE, SIG_IGN);
}

std::string ExecutablePath(std::string_view programArgument) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return AbsolutePath(programArgument);
    }
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string EnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value != nullptr ? value : "";
}

bool StandardOutputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteAllBytes(STDOUT_FILENO, bytes) == 0;
}

void WriteStandardError(std::string_view bytes) noexcept {
  static_cast<void>(WriteAllBytes(STDERR_FILENO, bytes));
}

std::optional<VersionRecord> OwnVersionRecord() {
  return VersionRecord{version::kFileVersionMS, version::kFileVersionLS, version::kFileFlagsMask,
                       version::kFileFlags};
}

}  // namespace chapmark::platform
