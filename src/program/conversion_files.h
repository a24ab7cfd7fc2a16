#pragma once

#include <optional>
#include <string>
#include <string_view>

// What both conversions do alike before they convert: find the input named on the command
// line and name the file that goes beside it.
namespace chapmark {

/// The files of a conversion.
struct ConversionFiles {
  std::string input;         ///< `argv[optind]` as the command line gives it
  std::string fullInput;     ///< the input made absolute against the current directory
  std::string wantedOutput;  ///< the output's name before it is made unique
};

/// The files of the conversion of `argv[optind]`, when there is such an argument and a file
/// exists there (a directory does not count); the output is wanted beside it, its name the
/// full input without its extension followed by `outputSuffix`. Otherwise writes "Datei nicht
/// gefunden bzw. nicht angegeben!" and the usage text and gives nothing.
std::optional<ConversionFiles> TakeConversionFiles(std::string_view outputSuffix);

}  // namespace chapmark
