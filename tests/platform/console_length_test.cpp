#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/every_byte.h"
#include "support/printers.h"

// The error report measures its pieces with ConsoleLength before it makes any console bytes,
// and cuts the user's bytes between any two of them: both hold only while the lengths agree
// with the bytes, byte by byte and as a whole.
namespace chapmark::platform {
namespace {

TEST(ConsoleLengthTest, IsTheLengthOfTheConsoleBytesOfEachByteAndOfAll) {
  const std::string every = testutil::EveryByteValue();
  for (const auto origin : {console::TextOrigin::kProgram, console::TextOrigin::kUser}) {
    for (const auto codePage : {console::CodePage::kAnsi, console::CodePage::kOem}) {
      for (const auto device : {console::Device::kFileOrPipe, console::Device::kTerminal}) {
        std::size_t sum = 0;
        for (const char& byte : every) {
          const std::string_view one(&byte, 1);
          const std::size_t length = ConsoleLength(one, origin, codePage, device);
          EXPECT_EQ(ConsoleBytes(one, origin, codePage, device).size(), length)
              << "byte " << static_cast<int>(static_cast<unsigned char>(byte));
          sum += length;
        }
        EXPECT_EQ(ConsoleBytes(every, origin, codePage, device).size(),
                  ConsoleLength(every, origin, codePage, device));
        EXPECT_EQ(sum, ConsoleLength(every, origin, codePage, device));
      }
    }
  }
}

}  // namespace
}  // namespace chapmark::platform
