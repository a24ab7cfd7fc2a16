#include "platform/platform.h"
#include "platform/read_file_contents.h"

namespace chapmark::platform {

std::string ReadFile(std::string_view path) {
  return *ReadFileContents(path, false);
}

std::optional<std::string> ReadFileIfPresent(std::string_view path) {
  return ReadFileContents(path, true);
}

}  // namespace chapmark::platform
