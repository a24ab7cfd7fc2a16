#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"
#include "version_record.h"

// The process-wide side of the POSIX platform: arguments, program path, environment,
// standard streams and the compiled-in version record.
namespace chapmark::platform {
namespace {

struct ProcessArguments {
  std::string programArgument;
  std::vector<std::string> parameters;
};

ProcessArguments& Arguments() {
  static ProcessArguments arguments;
  return arguments;
}

}  // namespace

std::string_view PathSeparators() {
  return "/";
}

void RememberProcessArguments(int argc, const char* const* argv) {
  // A reader that goes away must show up as a failed write (EPIPE), not end the process
  // before it can report.
  signal(SIGPIPE, SIG_IGN);
  ProcessArguments& arguments = Arguments();
  arguments.programArgument = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  arguments.parameters.clear();
  for (int index = 1; index < argc; ++index) {
    arguments.parameters.emplace_back(argv[index]);
  }
}

std::vector<std::string> CommandLineParameters() {
  return Arguments().parameters;
}

std::string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return AbsolutePath(Arguments().programArgument);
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

std::optional<InOutErrorCode> WriteStandardOutput(std::string_view bytes) {
  return MapErrorResult(WriteAllBytes(STDOUT_FILENO, bytes));
}

std::optional<InOutErrorCode> WriteStandardError(std::string_view bytes) {
  return MapErrorResult(WriteAllBytes(STDERR_FILENO, bytes));
}

std::optional<VersionRecord> OwnVersionRecord() {
  return VersionRecord{version::kFileVersionMS, version::kFileVersionLS, version::kFileFlagsMask,
                       version::kFileFlags};
}

}  // namespace chapmark::platform
