#pragma once

#include <cstdlib>

namespace chapmark::testutil {

// The process environment as the program reads it. The Windows C runtime passes its changes on
// to the environment block that GetEnvironmentVariableA reads; it cannot hold an empty variable,
// so there an empty value removes the variable, which the program reads the same way.

/// Sets the variable `name` to `value`; returns 0 on success.
inline int SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value);
#else
  return setenv(name, value, 1);
#endif
}

/// Removes the variable `name`; returns 0 on success.
inline int UnsetEnvironment(const char* name) {
#ifdef _WIN32
  return _putenv_s(name, "");
#else
  return unsetenv(name);
#endif
}

}  // namespace chapmark::testutil
