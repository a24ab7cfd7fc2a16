#include "platform/whole_file_buffer.h"

#include <algorithm>
#include <utility>

#include "errors/error.h"

namespace chapmark::platform {
namespace {

// How much room a read gets at least once the expected size is used up: a pipe or a growing
// file is then read in few calls.
constexpr std::size_t kLeastGrowth = std::size_t{64} << 10;

// The message of a file too large names the limit as words of its own.
static_assert(kLargestInput == std::size_t{128} << 20, "RaiseFileTooLarge says \"128 MiB\"");

}  // namespace

WholeFileBuffer::WholeFileBuffer(std::string reportedName, std::uint64_t expectedSize,
                                 std::size_t largestSize)
    : reportedName_(std::move(reportedName)), largestSize_(largestSize) {
  if (expectedSize > largestSize_) {
    RaiseFileTooLarge(reportedName_);
  }
  bytes_.resize(static_cast<std::size_t>(expectedSize) + 1);
}

std::span<char> WholeFileBuffer::Room() {
  if (length_ == bytes_.size()) {
    // The room beside the byte for the end doubles, so that the last step ends at the byte
    // past the largest size rather than at the largest size, which would take twice the
    // memory for the one byte more.
    const std::size_t doubled = std::max((bytes_.size() - 1) * 2, kLeastGrowth) + 1;
    bytes_.resize(std::min(doubled, largestSize_ + 1));
  }
  return std::span<char>(bytes_).subspan(length_);
}

void WholeFileBuffer::Took(std::size_t count) {
  length_ += count;
  if (length_ > largestSize_) {
    RaiseFileTooLarge(reportedName_);
  }
}

std::string WholeFileBuffer::TakeBytes() && {
  bytes_.resize(length_);
  return std::move(bytes_);
}

}  // namespace chapmark::platform
