#pragma once

#include <functional>
#include <string>
#include <string_view>

// Output never goes over an existing file: a counter before the extension finds a free name.
namespace chapmark::ownUtils {

/// `wanted` itself when no file exists there (a directory does not count), otherwise the first
/// of "<wanted without extension>-1<extension>", "-2", ... at which no file exists. A name
/// that the system cannot tell about counts as free. The path is not normalised.
std::string MakeUniqueFileName(std::string_view wanted);

/// The same search with `isTaken` deciding which paths are taken.
std::string MakeUniqueFileName(std::string_view wanted,
                               const std::function<bool(std::string_view)>& isTaken);

/// Makes a new file with `make` under the first name of the sequence of `wanted` that is free
/// when it is made, and returns that name. `make(candidate)` makes the file and returns true,
/// or returns false when it finds the name taken meanwhile, which makes the search go on with
/// the next free name; what it raises ends the search.
std::string MakeNewFile(std::string_view wanted,
                        const std::function<bool(const std::string& candidate)>& make);

/// The same, with `givenUp` taken from the start even should it be free: a name of the
/// sequence that the caller held and lost, which is no longer its to use.
std::string MakeNewFile(std::string_view wanted, std::string_view givenUp,
                        const std::function<bool(const std::string& candidate)>& make);

}  // namespace chapmark::ownUtils
