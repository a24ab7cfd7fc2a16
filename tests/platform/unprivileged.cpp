/*
 * Forks as root to run a check as nobody and takes the child's exit status for its answer; only 0
 * is true.
 */
#include "platform/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace chapmark::testutil {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

bool RunUnprivileged(const std::filesystem::path& directory, const std::function<bool()>& check) {
  if (geteuid() != 0) {
    return check();
  }
  std::filesystem::permissions(directory, std::filesystem::perms::all);
  const pid_t child = fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    int answer = 2;
    // The user goes last: once setuid has given up root, the groups can no longer be changed.
    if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) {
      try {
        answer = check() ? 0 : 1;
      } catch (...) {
        answer = 3;
      }
    }
    // _exit runs no exit handlers and flushes no buffers copied from the parent.
    _exit(answer);
  }
  int status = 0;
  pid_t waited = 0;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace chapmark::testutil
