#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The program's argument vector and its POSIX-style short-option scanner. The state lives in
// this namespace, apart from the C library's own global `optind` and friends.
namespace chapmark::getoptlib {

/// The argument vector: entry 0 the program's path, then the parameters; 65 entries, so at
/// most 63 parameters fit and the entry after the last valid one is always empty.
using argvarray = std::array<std::string, 65>;

/// The highest index of an `argvarray`.
inline constexpr std::int32_t kHighestArgumentIndex = 64;

/// The argument vector, filled by `LoadArguments` and rearranged in place by `getopt`.
extern argvarray argv;
/// The number of valid entries of `argv`: the parameters plus one for the program path.
extern std::int32_t argc;
/// The index of the next entry to examine; 0 makes the next `getopt` call start a new scan.
/// After the options it is the index of the first non-option.
extern std::int32_t optind;
/// The argument of the option just returned; emptied at the start of every `getopt` call.
extern std::string optarg;
/// When true, `getopt` writes a diagnostic line to standard output for every error result.
extern bool opterr;
/// The option character that caused the last error result of `getopt`.
extern char optopt;

/// Fills `argv` and `argc` from the arguments of `main`, as the platform split the command line:
/// entry 0 the executable's absolute path (`programArgument`, `main`'s entry 0, where the
/// system cannot tell), then `parameters` in order with empty ones dropped, every entry after
/// them empty. Raises `ERangeError`, leaving both unchanged, when more than 63 parameters
/// remain.
void LoadArguments(std::string_view programArgument, std::span<const char* const> parameters);

/// Returns the next option of `vector` (its `count` valid entries), in the manner of POSIX
/// getopt: the letter's byte value; '?' for an unknown letter or ':' (`optopt` names it); '?',
/// or ':' when `optionString` starts with ':' after any mode marker, for a missing required
/// argument; 1 with the non-option in `optarg` under a leading "-"; -1 when the options are
/// done, `optind` then on the first non-option or `count`. Unless the string starts with "+"
/// or POSIXLY_CORRECT is set, non-options are moved behind the options in place. Every entry
/// touched lies within 0 and `highestIndex` (and the array), `ERangeError` otherwise.
std::int32_t getopt(std::int32_t count, argvarray& vector, std::int32_t highestIndex,
                    std::string optionString);

/// A long option, a whole argument "--<name>", which stands for the option `letter`; one that
/// takes a value has it after "=" in the same argument or as the next argument.
struct LongOption {
  std::string_view name;
  char letter;
  bool takesValue;
};

/// `getopt` that also knows `longOptions`. An argument "--<text>" (but "--" itself) names the
/// one whose name is `text` or, failing that, the only one whose name starts with it; the call
/// returns its letter, its value in `optarg`. An unknown or ambiguous name, or a value given to
/// one that takes none, gives '?' with `optopt` '-'; a missing value gives what a missing
/// argument of its letter gives. Every other argument is scanned as `getopt` scans it.
std::int32_t getopt(std::int32_t count, argvarray& vector, std::int32_t highestIndex,
                    std::string optionString, std::span<const LongOption> longOptions);

}  // namespace chapmark::getoptlib
