#pragma once

#include <functional>
#include <string>
#include <string_view>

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
/// `name`, the name `MakeUniqueFileName(wanted)` gave. `make(candidate)` returns 0 when it made
/// the file, `platform::kNameTaken` when something took the name meanwhile, which makes the
/// search go on with the next free name, or an error code, which ends it. Leaves in `name` the
/// name tried last and returns 0 or that error code.
int MakeNewFile(std::string_view wanted, std::string& name,
                const std::function<int(const std::string& candidate)>& make);

}  // namespace chapmark::ownUtils
