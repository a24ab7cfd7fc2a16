#pragma once

#include <cstddef>

namespace chapmark::formats {

/// The most chapters a run reads or writes, 2 Mi: twice a project of a million markers, and few
/// enough that the wordiest list of them (matroska's XML, some 200 bytes a chapter) is made
/// within 1 GB of memory.
inline constexpr std::size_t kMostChapters = std::size_t{2} << 20;

/// Raises `EConvertError` naming `kMostChapters` when `count` is more.
void RequireFewEnoughChapters(std::size_t count);

}  // namespace chapmark::formats
