#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "program/chapter_list_reader.h"

namespace chapmark::testutil {

/// A reader of `text` whose bytes come in pieces of at most `pieceSize` bytes, so that lines
/// and line breaks are cut wherever a test wants them cut.
inline ChapterListReader ReaderInPieces(std::string text, std::size_t pieceSize) {
  return ChapterListReader(
      [text = std::move(text), pieceSize, at = std::size_t{0}](std::span<char> buffer) mutable {
        const std::size_t count = std::min({pieceSize, buffer.size(), text.size() - at});
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), count, buffer.begin());
        at += count;
        return count;
      });
}

}  // namespace chapmark::testutil
