#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

// What both conversions do alike before they convert: find the input named on the command
// line, name the file that goes beside it, and read text files whole.
namespace chapmark {

/// The files of a conversion.
struct ConversionFiles {
  std::string workingInput;  ///< the input as the program opens it (`platform::WorkingPath`)
  std::string wantedOutput;  ///< the output's name before it is made unique
};

/// The files of the conversion of `argv[optind]`, when there is such an argument and a file
/// exists there (a directory does not count); the output is wanted beside it, its name the
/// working input without its extension followed by `outputSuffix`. Otherwise writes "Datei
/// nicht gefunden bzw. nicht angegeben!" and the usage text and gives nothing. Raises what
/// `FileFound` raises.
std::optional<ConversionFiles> TakeConversionFiles(std::string_view outputSuffix);

/// True when a file exists at `path` (a directory does not count), false when nothing does.
/// Raises the `EInOutError` of the existence test when the system cannot tell, so that no
/// message calls a file missing that may be there.
bool FileFound(std::string_view path);

/// The whole of the text file at `path`. Raises what `platform::ReadWholeFile` raises, and
/// `EConvertError` naming the file by its absolute form when it holds UTF-16 text, two bytes a
/// character, which the program does not read: taken a byte at a time, it would convert to
/// junk without a word.
platform::FileContents ReadTextFile(std::string_view path);

/// Makes the file `bytes`, whole, under the first name of the sequence of `wanted`
/// (`ownUtils::MakeUniqueFileName`) that is free when it is made, and returns that name. Raises
/// what `platform::PublishNewFile` raises.
std::string PublishUnderFreeName(std::string_view wanted, const std::string& bytes,
                                 std::optional<std::uint32_t> permissions);

}  // namespace chapmark
