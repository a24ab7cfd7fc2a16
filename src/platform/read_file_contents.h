#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

// What each platform implements of reading files; `read_file.cpp` builds the rest on it.
namespace chapmark::platform {

/// The contents of the file at `path`, read by each platform in its own way; nothing when no
/// file exists there. Raises `EInOutError` with the platform's code for every other failure.
std::optional<std::string> ReadFileContents(std::string_view path);

/// The file at `path`, open for reading; none when no file exists there and
/// `missingIsNothing` is set. Raises `EInOutError` like `ReadFileContents`.
std::unique_ptr<InputFile> OpenFileToRead(std::string_view path, bool missingIsNothing);

}  // namespace chapmark::platform
