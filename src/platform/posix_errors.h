#pragma once

#include <source_location>

#include "errors/in_out_error_code.h"

// The one place where POSIX error numbers become the program's I/O error codes.
namespace chapmark::platform {

/// The program's I/O error code for the error number `systemError`: 2 for a missing file, 3 for
/// a bad name, 4 for too many open files, 5 for access denied; any other number stays a system
/// error number, shown as such even where it equals one of those codes (EIO, EINTR).
InOutErrorCode MapErrorNumber(int systemError);

/// Raises `EInOutError` with the program's code for the error number `systemError`.
[[noreturn]] void RaiseSystemError(int systemError,
                                   std::source_location where = std::source_location::current());

}  // namespace chapmark::platform
