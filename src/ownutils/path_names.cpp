/*
 * Takes paths apart by text search alone, without asking the file system. `ExtensionStart` finds
 * one cut position and the extension functions keep the text on one side of it, so stem and
 * extension always join back to the path.
 */
#include "ownutils/path_names.h"

namespace chapmark::ownUtils {
namespace {

// Where the extension of `path` begins, or the end of the path when it has none.
std::size_t ExtensionStart(std::string_view path, std::string_view separators) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) {
    return path.size();
  }
  const std::size_t separator = path.find_last_of(separators);
  // With "/" as separator, "a.b/c" has its dot at 1 and its separator at 3, so the result is the
  // size, 5: no extension. In "a/.b" the dot at 2 follows the separator, so the whole name is
  // extension.
  return separator == std::string_view::npos || separator < dot ? dot : path.size();
}

}  // namespace

std::string ExtractFileName(std::string_view path, std::string_view separators) {
  const std::size_t separator = path.find_last_of(separators);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string ExtractFileExt(std::string_view path, std::string_view separators) {
  return std::string(path.substr(ExtensionStart(path, separators)));
}

std::string PathWithoutExt(std::string_view path, std::string_view separators) {
  return std::string(path.substr(0, ExtensionStart(path, separators)));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension,
                          std::string_view separators) {
  return PathWithoutExt(path, separators) + std::string(extension);
}

}  // namespace chapmark::ownUtils
