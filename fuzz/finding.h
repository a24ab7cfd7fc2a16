#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken invariant is a finding like a crash: libFuzzer keeps the input of any abort.
namespace chapmark::fuzz {

/// Ends the run with `what` on standard error unless `holds`.
inline void Require(bool holds, std::string_view what) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
  }
}

}  // namespace chapmark::fuzz
