#include "platform/whole_file_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "support/caught_error.h"

namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::RaisedError;

// The limit of these cases: small, so that a file one byte larger costs nothing.
constexpr std::size_t kLargest = 100;

struct BufferCase {
  const char* name;
  std::uint64_t expectedSize;  // what the file says it holds
  std::size_t actualSize;      // what its reads give
  std::size_t readSize;        // the most one read gives
  bool tooLarge;
};

void PrintTo(const BufferCase& row, std::ostream* out) {
  *out << row.name;
}

// The bytes 0, 1, 2, ... of a file of `size` bytes from `offset` on.
std::string FileBytes(std::size_t offset, std::size_t size) {
  std::string bytes;
  for (std::size_t index = offset; index < offset + size; ++index) {
    bytes += static_cast<char>(index % 251);
  }
  return bytes;
}

class WholeFileBufferTest : public testing::TestWithParam<BufferCase> {};

// Reads as the platforms do: room, a read into it of what the file still holds, the count.
TEST_P(WholeFileBufferTest, TakesAFileOfAtMostTheLargestSizeWhole) {
  const BufferCase& row = GetParam();
  std::string read;
  const std::optional<RaisedError> error = ErrorRaisedBy([&] {
    WholeFileBuffer buffer(AbsolutePath("movie.wbp"), row.expectedSize, kLargest);
    for (std::size_t offset = 0;;) {
      const std::span<char> room = buffer.Room();
      ASSERT_FALSE(room.empty());
      // Never room for more than one byte past the largest size, an endless pipe included.
      ASSERT_LE(offset + room.size(), kLargest + 1);
      const std::size_t count = std::min({room.size(), row.readSize, row.actualSize - offset});
      if (count == 0) {
        break;
      }
      const std::string piece = FileBytes(offset, count);
      std::copy(piece.begin(), piece.end(), room.begin());
      buffer.Took(count);
      offset += count;
    }
    read = std::move(buffer).TakeBytes();
  });
  if (row.tooLarge) {
    // The file is named by its absolute form.
    EXPECT_EQ(testutil::FileTooLarge(AbsolutePath("movie.wbp")), error);
  } else {
    EXPECT_EQ(std::nullopt, error);
    EXPECT_EQ(FileBytes(0, row.actualSize), read);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileBufferTest,
    testing::Values(BufferCase{"Empty", 0, 0, kLargest, false},
                    BufferCase{"OfTheSizeItSays", 60, 60, kLargest, false},
                    BufferCase{"OfTheLargestSize", kLargest, kLargest, kLargest, false},
                    BufferCase{"SayingOneByteMore", kLargest + 1, kLargest + 1, kLargest, true},
                    // A file that says it is huge is refused before a byte is read.
                    BufferCase{"SayingMoreThanAnyMemory", std::uint64_t{1} << 62, 0, 1, true},
                    BufferCase{"GrowingToTheLargestSize", 10, kLargest, 7, false},
                    BufferCase{"GrowingPastTheLargestSize", kLargest, kLargest + 1, kLargest, true},
                    // A pipe or a device says nothing; an endless one never ends by itself.
                    BufferCase{"PipeOfTheLargestSize", 0, kLargest, 3, false},
                    BufferCase{"PipeOfOneByteMore", 0, kLargest + 1, 3, true},
                    BufferCase{"EndlessPipe", 0, std::numeric_limits<std::size_t>::max(), 64,
                               true}),
    [](const testing::TestParamInfo<BufferCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::platform
