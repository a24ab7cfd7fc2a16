#include <string>

#include "platform/platform.h"

namespace chapmark::platform {

// Windows keeps no file open for an empty file: an open file could not be replaced.
EmptyFile::~EmptyFile() = default;

std::optional<EmptyFile> MakeEmptyFile(std::string_view path) {
  if (!PublishNewFile(path, {}, std::nullopt)) {
    return std::nullopt;
  }
  return EmptyFile(std::string(path), -1);
}

}  // namespace chapmark::platform
