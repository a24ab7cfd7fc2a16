#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// The name rules of paths. Only the characters in `separators` divide a path into
// components, so a dot in a directory name never starts an extension.
namespace chapmark::ownUtils {

/// The text after the last separator of `path`, or the whole path when it has none.
std::string ExtractFileName(std::string_view path,
                            std::string_view separators = platform::PathSeparators());

/// The extension of `path`: from its last "." to the end, the dot included, when no separator
/// follows that dot; the empty text otherwise.
std::string ExtractFileExt(std::string_view path,
                           std::string_view separators = platform::PathSeparators());

/// `path` without its extension: everything before the extension's dot, or the whole path
/// when it has no extension.
std::string PathWithoutExt(std::string_view path,
                           std::string_view separators = platform::PathSeparators());

/// `path` with its extension replaced by `extension` (which brings its own dot), or with
/// `extension` appended when it has none.
std::string ChangeFileExt(std::string_view path, std::string_view extension,
                          std::string_view separators = platform::PathSeparators());

}  // namespace chapmark::ownUtils
