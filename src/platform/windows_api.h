#pragma once

// The Win32 API as the Windows platform files use it: without the min/max macros, and
// without the macros that would rename our own ReplaceFile and AnsiToOem to the API's
// ReplaceFileA and CharToOemA.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winver.h>

#undef ReplaceFile
#undef AnsiToOem
