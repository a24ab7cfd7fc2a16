#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "getoptlib/getoptlib.h"

namespace chapmark::getoptlib::testsupport {

/// The program path the test vectors carry in entry 0.
inline constexpr const char* kProgramPath = "/opt/tools/chapmark";

/// A vector of `kProgramPath` followed by `parameters`, every later entry empty.
argvarray MakeVector(const std::vector<std::string>& parameters);

/// The blank-separated words of `text`, as the test tables write a vector's parameters.
std::vector<std::string> Words(const std::string& text);

/// The number of valid entries of a vector made from `parameters`.
std::int32_t CountOf(const std::vector<std::string>& parameters);

/// Puts the public scanner state back to its start: `optind` 0, `optarg` empty, `opterr` true,
/// `optopt` '?'.
void ResetScanner();

/// Calls `getopt` on `vector` until it returns -1 and renders the results, separated by
/// blanks: a letter as itself, followed by "=" and `optarg` when that is not empty; '?' and ':'
/// followed by `optopt`; 1 as "1=" and `optarg`; -1 as "-1"; anything else as "#" and its
/// number. Gives up with "..." after 100 calls.
std::string ScanTrace(argvarray& vector, std::int32_t count, const std::string& optionString,
                      std::span<const LongOption> longOptions = {});

/// Names a parameterised test after the `name` of its row.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

/// Sets POSIXLY_CORRECT to `value`, or removes it when that is null, for its lifetime;
/// removes it afterwards.
class ScopedPosixlyCorrect {
 public:
  explicit ScopedPosixlyCorrect(const char* value);
  ScopedPosixlyCorrect(const ScopedPosixlyCorrect&) = delete;
  ScopedPosixlyCorrect& operator=(const ScopedPosixlyCorrect&) = delete;
  ~ScopedPosixlyCorrect();
};

}  // namespace chapmark::getoptlib::testsupport
