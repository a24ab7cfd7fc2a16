#include "platform/posix_errors.h"

#include <cerrno>

#include "errors/error.h"

namespace chapmark::platform {

int ProgramErrorCode(int systemError) {
  switch (systemError) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    default:
      return systemError;
  }
}

void RaiseSystemError(int systemError, std::source_location where) {
  RaiseInOutError(ProgramErrorCode(systemError), where);
}

}  // namespace chapmark::platform
