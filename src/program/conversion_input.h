#pragma once

#include <optional>
#include <string>
#include <string_view>

// What both conversions do alike: find the input named on the command line and name the file
// that goes beside it.
namespace chapmark {

/// The input path, `argv[optind]` as the command line gives it, when there is one and a file
/// exists there (a directory does not count); otherwise writes "Datei nicht gefunden bzw.
/// nicht angegeben!" and the usage text and gives nothing.
std::optional<std::string> TakeInputPath();

/// The name an output beside the input wants, before it is made unique: `fullInputPath`
/// without its extension, followed by `suffix`.
std::string WantedOutputPath(std::string_view fullInputPath, std::string_view suffix);

}  // namespace chapmark
