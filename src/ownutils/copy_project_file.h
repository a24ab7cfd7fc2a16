#pragma once

#include <cstdint>
#include <string_view>

namespace chapmark::ownUtils {

/// Copies the project file `source` to a free path made from `target`: its absolute form with
/// the extension ".wbp" (replaced or appended), made unique with `MakeUniqueFileName`. Returns
/// -1 without copying when no file exists at `source` (a directory does not count), otherwise
/// the result of `ShellFileOperation`, 0 for a finished copy.
std::int32_t CopyProjectFile(std::string_view source, std::string_view target);

}  // namespace chapmark::ownUtils
