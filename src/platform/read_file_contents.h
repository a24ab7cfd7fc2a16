#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chapmark::platform {

/// The contents of the file at `path`, read by each platform in its own way; nothing when no
/// file exists there and `missingIsNothing` is set. Raises `EInOutError` with the platform's
/// code for every other failure.
std::optional<std::string> ReadFileContents(std::string_view path, bool missingIsNothing);

}  // namespace chapmark::platform
