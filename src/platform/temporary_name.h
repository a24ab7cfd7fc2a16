#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How a temporary file beside an output is named, the same on every platform: hidden, and
// telling which run left it, should a run be killed before it goes.
namespace chapmark::platform {

/// The directory part of `path`, its last separator included; empty for a bare name.
/// `separators` are the characters the file system divides names at.
std::string DirectoryPart(std::string_view path, std::string_view separators);

/// The `number`th name that a temporary file of the process `processId` may take beside
/// `target`: ".chapmark-<process>-<number>.tmp" in the directory of `target`.
std::string TemporaryName(std::string_view target, std::string_view separators,
                          std::uint64_t processId, unsigned number);

}  // namespace chapmark::platform
