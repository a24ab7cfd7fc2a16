#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_errors.h"

namespace chapmark::platform {
namespace {

std::string CurrentDirectory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      RaiseSystemError(errno);
    }
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

// Appends the components of `path` to `components`, dropping "." and empty ones and letting
// ".." take back the one before it (never above the root).
void AddComponents(std::string_view path, std::vector<std::string_view>& components) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find('/'), path.size());
    const std::string_view component = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    if (component == "..") {
      if (!components.empty()) {
        components.pop_back();
      }
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
  }
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  const std::string base = path.starts_with('/') ? std::string() : CurrentDirectory();
  std::vector<std::string_view> components;
  AddComponents(base, components);
  AddComponents(path, components);
  std::string result;
  for (const std::string_view component : components) {
    result += '/';
    result += component;
  }
  // A trailing slash still says "a directory", so it stays.
  if (result.empty() || path.ends_with('/')) {
    result += '/';
  }
  return result;
}

bool FileExists(std::string_view path) {
  struct stat status {};
  return stat(std::string(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::uint64_t FileSizeHint(std::string_view path) {
  struct stat status {};
  if (stat(std::string(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size < 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace chapmark::platform
