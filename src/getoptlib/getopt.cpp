#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "errors/checked_int.h"
#include "errors/message.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"

namespace chapmark::getoptlib {

std::int32_t optind = 0;
std::string optarg;
bool opterr = true;
char optopt = '?';

namespace {

enum class NonOptionHandling : std::uint8_t {
  StopAtNonOption,    // -1 at the first non-option
  PermuteArguments,   // non-options are moved behind the options
  DeliverNonOptions,  // each non-option is returned as 1, in its place
};

// The characters of the current option cluster not returned yet; empty between arguments.
std::string ClusterRest;
NonOptionHandling ScanOrder = NonOptionHandling::PermuteArguments;
bool StrictPosix = false;
// The non-options skipped so far stand in [NonOptionStart, NonOptionEnd): the first index is
// the first of them, the second the index after the last. The options returned since stand
// in [NonOptionEnd, optind).
std::int32_t NonOptionStart = 1;
std::int32_t NonOptionEnd = 1;

// The caller's vector as one call may touch it: within its highest index and the array.
struct CheckedVector {
  argvarray& entries;
  std::int32_t highestIndex;

  std::string& At(std::int32_t index,
                  std::source_location where = std::source_location::current()) const {
    CheckIndex(index, 0, std::min(highestIndex, kHighestArgumentIndex), where);
    return entries[static_cast<std::size_t>(index)];
  }
};

bool IsOptionCluster(const std::string& entry) {
  return entry.size() > 1 && entry[0] == '-';
}

bool IsModeMarker(char character) {
  return character == '+' || character == '-';
}

// The option letters with their ":" and "::", a leading ":" included. The marker is set aside
// on every call, so it never matches as a letter nor hides a ":" after it.
std::string_view WithoutModeMarker(std::string_view optionString) {
  if (!optionString.empty() && IsModeMarker(optionString.front())) {
    optionString.remove_prefix(1);
  }
  return optionString;
}

void InitScanner(std::string_view optionString) {
  NonOptionStart = 1;
  NonOptionEnd = 1;
  optind = 1;  // entry 0, the program path, is never scanned
  ClusterRest.clear();
  StrictPosix = !platform::EnvironmentVariable("POSIXLY_CORRECT").empty();
  if (optionString.starts_with('-')) {
    ScanOrder = NonOptionHandling::DeliverNonOptions;
  } else if (optionString.starts_with('+') || StrictPosix) {
    ScanOrder = NonOptionHandling::StopAtNonOption;
  } else {
    ScanOrder = NonOptionHandling::PermuteArguments;
  }
}

void SwapEntries(const CheckedVector& vector, std::int32_t first, std::int32_t second,
                 std::int32_t count) {
  for (std::int32_t i = 0; i < count; i = CheckedAdd(i, 1)) {
    std::swap(vector.At(CheckedAdd(first, i)), vector.At(CheckedAdd(second, i)));
  }
}

// Exchanges the skipped non-options with the options returned since, in place, keeping the
// order inside each block. Each pass swaps the shorter block with the far end of the longer
// one, which puts the shorter block's entries in their final place and shrinks the range still
// to sort; the loop ends when one block is used up.
void SwapArgumentBlocks(const CheckedVector& vector) {
  std::int32_t bottom = NonOptionStart;
  std::int32_t middle = NonOptionEnd;
  std::int32_t top = optind;
  while (top > middle && middle > bottom) {
    const std::int32_t lowerLength = CheckedSubtract(middle, bottom);
    const std::int32_t upperLength = CheckedSubtract(top, middle);
    if (lowerLength < upperLength) {
      top = CheckedSubtract(top, lowerLength);
      SwapEntries(vector, bottom, top, lowerLength);
    } else {
      SwapEntries(vector, bottom, middle, upperLength);
      bottom = CheckedAdd(bottom, upperLength);
    }
  }
  NonOptionStart = CheckedAdd(NonOptionStart, CheckedSubtract(optind, NonOptionEnd));
  NonOptionEnd = optind;
}

bool BothBlocksPresent() {
  return NonOptionStart != NonOptionEnd && NonOptionEnd != optind;
}

// Puts the options returned so far in front of the skipped non-options, then skips the
// non-options ahead of the next option, adding them to the block.
void SkipNonOptions(std::int32_t count, const CheckedVector& vector) {
  if (BothBlocksPresent()) {
    SwapArgumentBlocks(vector);
  } else if (NonOptionEnd != optind) {
    NonOptionStart = optind;
  }
  while (optind < count && !IsOptionCluster(vector.At(optind))) {
    optind = CheckedAdd(optind, 1);
  }
  NonOptionEnd = optind;
}

// Everything after "--" is a non-option. The marker itself goes in front of the skipped
// non-options, which then stand together with the rest of the vector.
void PassEndMarker(std::int32_t count, const CheckedVector& vector) {
  optind = CheckedAdd(optind, 1);
  if (BothBlocksPresent()) {
    SwapArgumentBlocks(vector);
  } else if (NonOptionStart == NonOptionEnd) {
    NonOptionStart = optind;
  }
  NonOptionEnd = count;
  optind = count;
}

std::int32_t ByteValue(char character) {
  return static_cast<std::int32_t>(static_cast<unsigned char>(character));
}

void Diagnose(const CheckedVector& vector, std::string_view complaint, std::string_view option) {
  if (opterr) {
    // The program's path and the option are the user's bytes, which no console converts.
    console::Text line;
    line.AddUserBytes(vector.At(0)).AddWords(language::Translated(complaint)).AddUserBytes(option);
    console::WriteLine(line);
  }
}

void Diagnose(const CheckedVector& vector, std::string_view complaint, char letter) {
  Diagnose(vector, complaint, std::string_view(&letter, 1));
}

// Moves on to the next argument. Gives the result when the call ends there (-1 at the end of
// the options, 1 for a delivered non-option), nothing when `ClusterRest` now holds a cluster.
std::optional<std::int32_t> StartArgument(std::int32_t count, const CheckedVector& vector) {
  // optind is the caller's to move. Outside the valid entries it is a range error; moved back
  // (or called again after the end) the blocks are cut at it, as they must never reach past it.
  CheckIndex(optind, 1, count);
  NonOptionStart = std::min(NonOptionStart, optind);
  NonOptionEnd = std::min(NonOptionEnd, optind);

  if (ScanOrder == NonOptionHandling::PermuteArguments) {
    SkipNonOptions(count, vector);
  }
  if (optind != count && vector.At(optind) == "--") {
    PassEndMarker(count, vector);
  }
  if (optind == count) {
    if (NonOptionStart != NonOptionEnd) {
      optind = NonOptionStart;
    }
    return -1;
  }
  const std::string& entry = vector.At(optind);
  if (!IsOptionCluster(entry)) {
    if (ScanOrder == NonOptionHandling::DeliverNonOptions) {
      optarg = entry;
      optind = CheckedAdd(optind, 1);
      return 1;
    }
    // StopAtNonOption; PermuteArguments has skipped every non-option before it gets here.
    return -1;
  }
  ClusterRest = entry.substr(1);
  return std::nullopt;
}

// The rest of the cluster is the argument of the letter just taken.
void TakeClusterRestAsArgument() {
  optarg = std::move(ClusterRest);
  ClusterRest.clear();
  optind = CheckedAdd(optind, 1);
}

// Returns the next letter of `ClusterRest` as the call's result, with its argument if any.
// The next entry, taken unchanged even when it begins with "-", as the required argument of the
// option `letter`, which a diagnostic names by `complaint` and `named`; when the vector ends
// before it, the missing-argument result.
std::int32_t TakeNextEntry(std::int32_t count, const CheckedVector& vector,
                           std::string_view letters, char letter, std::string_view complaint,
                           std::string_view named) {
  if (optind == count) {
    Diagnose(vector, complaint, named);
    optopt = letter;
    return letters.starts_with(':') ? ':' : '?';
  }
  optarg = vector.At(optind);
  optind = CheckedAdd(optind, 1);
  return ByteValue(letter);
}

std::int32_t ScanLetter(std::int32_t count, const CheckedVector& vector, std::string_view letters) {
  const char letter = ClusterRest.front();
  ClusterRest.erase(0, 1);
  if (ClusterRest.empty()) {
    optind = CheckedAdd(optind, 1);
  }
  const std::size_t position = letter == ':' ? std::string_view::npos : letters.find(letter);
  if (position == std::string_view::npos) {
    Diagnose(vector,
             StrictPosix ? language::Translatable(": illegal option -- ")
                         : language::Translatable(": invalid option -- "),
             letter);
    optopt = letter;
    return '?';
  }
  const std::string_view colons = letters.substr(position + 1, 2);
  if (!colons.starts_with(':')) {
    return ByteValue(letter);
  }
  if (colons == "::") {
    // An optional argument is only ever the rest of the cluster, never the next entry.
    if (!ClusterRest.empty()) {
      TakeClusterRestAsArgument();
    }
    return ByteValue(letter);
  }
  if (!ClusterRest.empty()) {
    TakeClusterRestAsArgument();
    return ByteValue(letter);
  }
  return TakeNextEntry(count, vector, letters, letter,
                       language::Translatable(": option requires an argument -- "),
                       std::string_view(&letter, 1));
}

// The long option named `name` exactly or, failing that, by the start of its name alone.
const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> longOptions) {
  const LongOption* found = nullptr;
  for (const LongOption& option : longOptions) {
    if (option.name == name) {
      return &option;
    }
    if (option.name.starts_with(name)) {
      if (found != nullptr) {
        return nullptr;  // ambiguous
      }
      found = &option;
    }
  }
  return found;
}

// Returns the long option that `ClusterRest` ("-<name>[=<value>]") names, with its value.
std::int32_t ScanLongOption(std::int32_t count, const CheckedVector& vector,
                            std::string_view letters, std::span<const LongOption> longOptions) {
  const std::string argument = ClusterRest.substr(1);
  ClusterRest.clear();
  optind = CheckedAdd(optind, 1);
  const std::size_t equals = argument.find('=');
  const std::string_view name = std::string_view(argument).substr(0, equals);
  const LongOption* option = FindLongOption(name, longOptions);
  if (option == nullptr || (!option->takesValue && equals != std::string::npos)) {
    Diagnose(vector, language::Translatable(": unrecognized option --"), argument);
    optopt = '-';
    return '?';
  }
  if (!option->takesValue) {
    return ByteValue(option->letter);
  }
  if (equals != std::string::npos) {
    optarg = argument.substr(equals + 1);
    return ByteValue(option->letter);
  }
  return TakeNextEntry(count, vector, letters, option->letter,
                       language::Translatable(": option requires an argument --"), argument);
}

}  // namespace

// The option string comes by value, as the caller's string is never the scanner's to change.
std::int32_t getopt(std::int32_t count, argvarray& vector, std::int32_t highestIndex,
                    std::string optionString) {  // NOLINT(performance-unnecessary-value-param)
  return getopt(count, vector, highestIndex, std::move(optionString), {});
}

std::int32_t getopt(std::int32_t count, argvarray& vector, std::int32_t highestIndex,
                    std::string optionString,  // NOLINT(performance-unnecessary-value-param)
                    std::span<const LongOption> longOptions) {
  const CheckedVector checkedVector{vector, highestIndex};
  optarg.clear();
  if (optind == 0) {
    InitScanner(optionString);
  }
  if (ClusterRest.empty()) {
    if (const std::optional<std::int32_t> result = StartArgument(count, checkedVector)) {
      return *result;
    }
    // A whole argument "--<name>"; "--" alone has ended the options already.
    if (ClusterRest.starts_with('-') && !longOptions.empty()) {
      return ScanLongOption(count, checkedVector, WithoutModeMarker(optionString), longOptions);
    }
  }
  return ScanLetter(count, checkedVector, WithoutModeMarker(optionString));
}

}  // namespace chapmark::getoptlib
