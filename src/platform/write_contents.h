#pragma once

#include <string_view>

#include "platform/platform.h"

namespace chapmark::platform {

/// Runs `writeContents` with a sink that gives each piece to `writePiece` (which returns 0 or
/// an error code) until one fails; after that the pieces go nowhere and the first failure
/// stands. Returns it, or 0 when every piece went out. When making the contents fails (out of
/// memory), `discard` undoes what was written before the failure goes on.
template <typename WritePiece, typename Discard>
auto WriteContents(const ContentWriter& writeContents, WritePiece writePiece, Discard discard) {
  decltype(writePiece(std::string_view())) error = 0;
  try {
    writeContents([&writePiece, &error](std::string_view piece) {
      if (error == 0) {
        error = writePiece(piece);
      }
    });
  } catch (...) {
    discard();
    throw;
  }
  return error;
}

}  // namespace chapmark::platform
