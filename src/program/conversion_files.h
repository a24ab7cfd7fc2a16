#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "platform/platform.h"

// What both conversions do alike before they convert: find the input named on the command
// line, name the file that goes beside it, and read text files whole.
namespace chapmark {

/// Where the output of a conversion goes.
enum class OutputTarget {
  kBesideInput,     ///< the first free name of the sequence of `wantedOutput`
  kExactName,       ///< exactly `wantedOutput`, or nowhere
  kStandardOutput,  ///< standard output, its data alone
};

/// The files of a conversion.
struct ConversionFiles {
  /// The input as the program opens it (`platform::WorkingPath`), or `kStandardStream`.
  std::string workingInput;
  bool standardInput = false;  ///< the input is read from standard input
  std::string wantedOutput;    ///< the output's name before it is made unique, or its exact name
  OutputTarget target = OutputTarget::kBesideInput;
};

/// The files of the conversion of `argv[optind]`, when there is such an argument and a file
/// exists there (a directory does not count), or it is `kStandardStream` and `exactOutput` is
/// given: then the input is standard input. The output is `exactOutput` when given (standard
/// output for `kStandardStream`), else wanted beside the input, its name the working input
/// without its extension followed by `outputSuffix`. Otherwise writes "Datei nicht gefunden
/// bzw. nicht angegeben!" and the usage text and gives nothing. Raises what `FileFound`
/// raises, and `RaiseOutputTaken` when the exact output is there already, before any input is
/// read.
std::optional<ConversionFiles> TakeConversionFiles(
    std::string_view outputSuffix, const std::optional<std::string>& exactOutput = std::nullopt);

/// The name a message gives the input of `files`: `kStandardStream` for standard input, else
/// the absolute path, as messages name files.
std::string InputName(const ConversionFiles& files);

/// The name a message gives the output of `files` before it is made: its exact name, or the
/// first name of its sequence that is free now. Absolute, as messages name files.
std::string ReportedOutputName(const ConversionFiles& files);

/// The most lines the program reads of a chapter list, 8 Mi: more than a list of a million
/// chapters has in its wordiest format (ffmetadata's, five lines a chapter), and few enough
/// that a list of `platform::kLargestInput` bytes cut into them converts within 1 GB of memory,
/// however short they are.
inline constexpr std::size_t kMostListLines = std::size_t{8} << 20;

/// The most lines the program reads of a project, 2 Mi: twice those of a project that gives
/// each of a million markers a key of its own. A project's line costs more than a list's: it is
/// kept to be written back, and a key line is indexed by its name.
inline constexpr std::size_t kMostProjectLines = std::size_t{2} << 20;

/// True when a file exists at `path` (a directory does not count), false when nothing does.
/// Raises the `EInOutError` of the existence test when the system cannot tell, so that no
/// message calls a file missing that may be there.
bool FileFound(std::string_view path);

/// The whole of the text file at `path`. Raises what `platform::ReadWholeFile` raises,
/// `EConvertError` naming the file by its absolute form when it holds UTF-16 text, two bytes a
/// character, which the program does not read: taken a byte at a time, it would convert to
/// junk without a word, and `EInOutError` naming it when it holds more than `mostLines` lines.
platform::FileContents ReadTextFile(std::string_view path, std::size_t mostLines);

/// The whole of the input of `files`, a text file or standard input, read as `ReadTextFile`
/// reads a file, but UTF-16 text kept when `utf16` (for a format written so, or one yet to be
/// recognised).
platform::FileContents ReadInput(const ConversionFiles& files, std::size_t mostLines,
                                 bool utf16 = false);

/// Raises the `EConvertError` of `ReadTextFile` for UTF-16 text when `bytes`, the input of
/// `files`, start with a UTF-16 byte-order mark.
void RequireNoUtf16(const ConversionFiles& files, std::string_view bytes);

/// Raises the `EInOutError` of `ReadInput` when `bytes`, the input of `files` read with a looser
/// bound, hold more than `mostLines` lines: the bound of an input whose format is known only
/// once it is read.
void RequireFewEnoughInputLines(const ConversionFiles& files, std::string_view bytes,
                                std::size_t mostLines);

/// Raises the error of an output that could not be made, given the name `reportedName` a
/// message gives it and the error `cause` that the system gave.
using OutputNotMade = void (*)(std::string_view reportedName, const Error& cause);

/// Writes out the run's lines so far (raising `EInOutError` 105 when that fails, before anything
/// is made), then makes the output of `files`, `bytes`, whole: under its exact name, or under the
/// first name of its sequence (`ownUtils::MakeUniqueFileName`) that is free when it is made, or
/// writes it to standard output (a failed write is `EInOutError` 105). With `permissions`, as
/// `platform::PublishNewFile` gives them. Raises `RaiseOutputTaken` when the exact name is
/// taken, and `notMade` with `reportedName` for what the system refuses.
void PublishOutput(const ConversionFiles& files, const std::string& bytes,
                   std::optional<std::uint32_t> permissions, const std::string& reportedName,
                   OutputNotMade notMade);

}  // namespace chapmark
