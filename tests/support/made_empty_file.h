#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace chapmark::testutil {

/// The empty file that `platform::MakeEmptyFile` makes at `path`; raises when it makes none.
inline platform::EmptyFile MadeEmptyFile(const std::string& path) {
  std::optional<platform::EmptyFile> file = platform::MakeEmptyFile(path);
  if (!file.has_value()) {
    throw std::runtime_error("no empty file made at " + path);
  }
  return std::move(*file);
}

}  // namespace chapmark::testutil
