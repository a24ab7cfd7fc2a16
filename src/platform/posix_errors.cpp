/*
 * Turns error numbers into the program's codes in one switch and raises them with the caller's
 * source location.
 */
#include "platform/posix_errors.h"

#include <cerrno>

#include "errors/error.h"

namespace chapmark::platform {

InOutErrorCode MapErrorNumber(int systemError) {
  switch (systemError) {
    case ENOENT:
      return InOutErrorCode::ProgramCode(2);
    case ENOTDIR:
    case ENAMETOOLONG:
      return InOutErrorCode::ProgramCode(3);
    case EMFILE:
    case ENFILE:
      return InOutErrorCode::ProgramCode(4);
    case EACCES:
    case EPERM:
    case EROFS:
    // A directory where a file is wanted counts as access denied, so the EISDIR raised by
    // CreateNewFile becomes code 5.
    case EISDIR:
      return InOutErrorCode::ProgramCode(5);
    default:
      return InOutErrorCode::OtherSystemError(systemError);
  }
}

void RaiseSystemError(int systemError, std::source_location where) {
  RaiseInOutError(MapErrorNumber(systemError), where);
}

}  // namespace chapmark::platform
