/*
 * Creates files under names not yet taken and writes to them through an owned descriptor.
 * CreateNewFile opens it and OutputFile holds it until Close, destruction or a move, after which
 * kNoFile makes Write and Close raise kFileNotOpen. Only Close reports a failed close(2); the
 * destructor and move assignment drop that error.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "errors/error.h"
#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/posix_io.h"

namespace chapmark::platform {
namespace {

constexpr std::intptr_t kNoFile = -1;

int Descriptor(std::intptr_t handle) {
  return static_cast<int>(handle);
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = kNoFile;
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    FileDescriptor old(Descriptor(handle_));
    handle_ = other.handle_;
    other.handle_ = kNoFile;
  }
  return *this;
}

OutputFile::~OutputFile() {
  FileDescriptor closing(Descriptor(handle_));
}

void OutputFile::Write(std::string_view bytes) {
  if (handle_ == kNoFile) {
    RaiseInOutError(kFileNotOpen);
  }
  if (const int error = WriteAllBytes(Descriptor(handle_), bytes); error != 0) {
    RaiseSystemError(error);
  }
}

void OutputFile::Close() {
  if (handle_ == kNoFile) {
    RaiseInOutError(kFileNotOpen);
  }
  FileDescriptor closing(Descriptor(handle_));
  // Cleared before closing, so that when the close fails and raises, the destructor does not close
  // the same number again.
  handle_ = kNoFile;
  if (const int error = closing.Close(); error != 0) {
    RaiseSystemError(error);
  }
}

std::optional<OutputFile> CreateNewFile(std::string_view path) {
  const std::string name(path);
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    return OutputFile(fd);
  }
  const int error = errno;
  if (error != EEXIST) {
    RaiseSystemError(error);
  }
  struct stat status {};
  // stat follows links, so a link to a directory raises as well, while a dangling link yields
  // nullopt like a taken name.
  if (stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    RaiseSystemError(EISDIR);
  }
  return std::nullopt;
}

}  // namespace chapmark::platform
