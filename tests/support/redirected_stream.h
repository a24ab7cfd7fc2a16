#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace chapmark::testutil {

/// Points the descriptor `fd` (standard output or error) at another open descriptor or file
/// while alive, then restores it.
class RedirectedStream {
 public:
  RedirectedStream(int fd, int target) : fd_(fd), saved_(dup(fd)) {
    std::fflush(nullptr);
    dup2(target, fd_);
  }
  RedirectedStream(int fd, const std::string& path) : fd_(fd), saved_(dup(fd)) {
    std::fflush(nullptr);
    const int target = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(target, fd_);
    close(target);
  }
  RedirectedStream(const RedirectedStream&) = delete;
  RedirectedStream& operator=(const RedirectedStream&) = delete;
  ~RedirectedStream() {
    dup2(saved_, fd_);
    close(saved_);
  }

 private:
  int fd_;
  int saved_;
};

}  // namespace chapmark::testutil
