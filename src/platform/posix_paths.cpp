#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/posix_errors.h"

namespace chapmark::platform {
namespace {

// The current directory as getcwd(3) gives it: absolute, without "." or ".." or repeated "/";
// nothing when it has no name to give (removed, or a folder above it that may not be read
// where its name is longer than the kernel itself tells).
std::optional<std::string> CurrentDirectory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      return std::nullopt;
    }
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  std::string result;
  if (!path.starts_with('/')) {
    std::optional<std::string> currentDirectory = CurrentDirectory();
    if (!currentDirectory) {
      return std::string(path);
    }
    result = std::move(*currentDirectory);
  }
  if (result == "/") {
    result.clear();
  }
  // ".." stays: after a link it names the parent of the link's target, which only the kernel
  // knows, so taking back the name before it as text could name another file.
  for (std::string_view rest = path; !rest.empty();) {
    const std::size_t end = std::min(rest.find('/'), rest.size());
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!component.empty() && component != ".") {
      result += '/';
      result += component;
    }
  }
  // A trailing slash still says "a directory", so it stays.
  if (result.empty() || path.ends_with('/')) {
    result += '/';
  }
  return result;
}

std::string WorkingPath(std::string_view path) {
  return std::string(path);
}

FileExistence TestFileExistence(std::string_view path) {
  const std::string name(path);
  struct stat status {};
  if (stat(name.c_str(), &status) == 0) {
    return FileExistence{!S_ISDIR(status.st_mode), std::nullopt};
  }
  // Nothing to follow the name to: only a link that leads nowhere still holds it.
  if (lstat(name.c_str(), &status) == 0) {
    return FileExistence{true, std::nullopt};
  }
  // A name that leads to no entry is free; any other failure tells nothing either way.
  if (errno == ENOENT || errno == ENOTDIR) {
    return FileExistence{false, std::nullopt};
  }
  return FileExistence{false, MapErrorNumber(errno)};
}

}  // namespace chapmark::platform
