#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

// Output never goes over an existing file: a counter before the extension finds a free name.
namespace chapmark::ownUtils {

/// `wanted` itself when no file exists there (a directory does not count), otherwise the first
/// of "<wanted without extension>-1<extension>", "-2", ... at which no file exists. The path
/// is not normalised.
std::string MakeUniqueFileName(std::string_view wanted);

/// The same search with `isTaken` deciding which paths are taken.
std::string MakeUniqueFileName(std::string_view wanted,
                               const std::function<bool(std::string_view)>& isTaken);

/// Makes a new file with `make` under a free name of the sequence of `wanted`, starting at
/// `name`, the name `MakeUniqueFileName(wanted)` gave. A name that `make(candidate)` finds
/// taken meanwhile makes the search go on with the next free name; a made file or an error
/// ends it. Leaves in `name` the name tried last and gives nothing, or that error.
std::optional<InOutErrorCode> MakeNewFile(
    std::string_view wanted, std::string& name,
    const std::function<platform::NewFileResult(const std::string& candidate)>& make);

}  // namespace chapmark::ownUtils
