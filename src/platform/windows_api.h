#pragma once

// The Win32 API as the Windows platform files use it: without the min/max macros, and
// without the macro that would rename our own AnsiToOem to the API's CharToOemA.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winver.h>

#undef AnsiToOem
