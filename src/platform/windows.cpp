#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

// The process-wide side of the Windows platform: arguments, program path, environment and
// the standard streams.
namespace chapmark::platform {
namespace {

std::vector<std::string>& Parameters() {
  static std::vector<std::string> parameters;
  return parameters;
}

// Writes `bytes` to the standard stream `which` (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE).
std::optional<InOutErrorCode> WriteStandardStream(DWORD which, std::string_view bytes) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return WindowsErrorCode(ERROR_INVALID_HANDLE);
  }
  return WindowsError(WriteAllBytes(handle, bytes));
}

}  // namespace

std::string_view PathSeparators() {
  return "\\:";
}

void RememberProcessArguments(int argc, const char* const* argv) {
  // Our own writes go straight to the handles; whatever still goes through the C runtime must
  // not turn a line's LF into CR LF either, or every CR LF would come out as CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The C runtime has split the command line as Windows programs do (and expands no
  // wildcards), so its vector is the platform's own splitting.
  std::vector<std::string>& parameters = Parameters();
  parameters.clear();
  for (int index = 1; index < argc; ++index) {
    parameters.emplace_back(argv[index]);
  }
}

std::vector<std::string> CommandLineParameters() {
  return Parameters();
}

std::string ExecutablePath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      RaiseWindowsError(GetLastError());
    }
    // A name that fills the buffer may have been cut short.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string EnvironmentVariable(std::string_view name) {
  const std::string key(name);
  std::string value(64, '\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableA(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    // 0 for an absent and for an empty variable alike; the size it needs, its NUL included,
    // when the buffer is too small.
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);
  }
}

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::optional<InOutErrorCode> WriteStandardOutput(std::string_view bytes) {
  return WriteStandardStream(STD_OUTPUT_HANDLE, bytes);
}

std::optional<InOutErrorCode> WriteStandardError(std::string_view bytes) {
  return WriteStandardStream(STD_ERROR_HANDLE, bytes);
}

}  // namespace chapmark::platform
