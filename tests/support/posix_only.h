#pragma once

#include <gtest/gtest.h>

// Some behaviour exists only where POSIX file systems have it: symbolic links that anybody may
// create, permission bits that bind even the owner, FIFOs, devices such as /dev/full. Its tests
// stay in place and say on Windows why they do not run there.
#ifdef _WIN32
#define CHAPMARK_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define CHAPMARK_POSIX_ONLY(reason) static_cast<void>(0)
#endif

namespace chapmark::testutil {

/// Why a test that makes symbolic links does not run on Windows.
inline constexpr const char* kNoSymbolicLinks =
    "the standard library of mingw-w64 makes no symbolic links";
/// Why a test that writes to /dev/full does not run on Windows.
inline constexpr const char* kNoFullDevice =
    "Windows has no device like /dev/full that refuses every write";
/// Why a test on a pseudo-terminal does not run on Windows.
inline constexpr const char* kNoPseudoTerminal =
    "Windows has no pseudo-terminal to lead a stream to";
/// Why a test of permission bits does not run on Windows.
inline constexpr const char* kNoPermissionBits =
    "Windows keeps a read-only flag instead of permission bits, and it binds no directory";

}  // namespace chapmark::testutil
