#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/platform.h"

namespace chapmark::platform {

/// The bytes of a whole-file read as they arrive, the same on every platform: room for what the
/// file says it holds, room that grows for what comes beyond, and never more than the most a
/// file may hold. The platform's read loop asks for room, reads into it and says how much came.
class WholeFileBuffer {
 public:
  /// Room for the input that the error of a file too large names `reportedName`, which says
  /// that it holds `expectedSize` bytes (0 when it cannot tell: a pipe, a device), of which no
  /// more than `largestSize` are taken. Raises that error at once when it says it holds more.
  WholeFileBuffer(std::string reportedName, std::uint64_t expectedSize,
                  std::size_t largestSize = kLargestInput);

  /// Room for the next read, never empty: first the expected size and one byte more, so that
  /// the read that finds the end needs no more; then room that doubles, up to one byte more
  /// than the largest size, which tells a file too large from one of exactly that size.
  std::span<char> Room();

  /// Takes `count` bytes read into the room. Raises the error of a file too large once they are
  /// more than the largest size.
  void Took(std::size_t count);

  /// The bytes read.
  std::string TakeBytes() &&;

 private:
  std::string reportedName_;
  std::size_t largestSize_;
  std::string bytes_;
  std::size_t length_ = 0;
};

}  // namespace chapmark::platform
