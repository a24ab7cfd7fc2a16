#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/windows_api.h"
#include "platform/windows_io.h"

// The process-wide side of the Windows platform: program path, environment and the standard
// streams.
namespace chapmark::platform {
namespace {

// Writes `bytes` to the standard stream `which` (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE);
// false when that failed.
bool WriteStandardStream(DWORD which, std::string_view bytes) noexcept {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && WriteAllBytes(handle, bytes) == 0;
}

// Only a console has a console mode; a file, a pipe or a missing handle has none.
bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

std::string_view PathSeparators() {
  return "\\:";
}

void PrepareProcess() {
  // Our own writes go straight to the handles; whatever still goes through the C runtime must
  // not turn a line's LF into CR LF either, or every CR LF would come out as CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::string OwnModulePath() {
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

// Windows always knows the module it runs.
std::string ExecutablePath(std::string_view /*programArgument*/) {
  return OwnModulePath();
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
  return IsConsole(STD_OUTPUT_HANDLE);
}

bool StandardErrorIsTerminal() {
  return IsConsole(STD_ERROR_HANDLE);
}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteStandardStream(STD_OUTPUT_HANDLE, bytes);
}

void WriteStandardError(std::string_view bytes) noexcept {
  static_cast<void>(WriteStandardStream(STD_ERROR_HANDLE, bytes));
}

}  // namespace chapmark::platform
