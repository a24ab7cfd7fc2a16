#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace chapmark::testutil {

/// A pseudo-terminal: a terminal as the system sees it, for a stream to lead to.
class PseudoTerminal {
 public:
  PseudoTerminal() : controller_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (controller_ >= 0 && grantpt(controller_) == 0 && unlockpt(controller_) == 0) {
      terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() {
    close(terminal_);
    close(controller_);
  }

  /// The descriptor of the terminal itself, for a stream to lead to; -1 when there is none.
  int Terminal() const { return terminal_; }

 private:
  int controller_;
  int terminal_ = -1;
};

}  // namespace chapmark::testutil

#endif
