#include "program/cut_user_bytes.h"

#include <algorithm>
#include <ranges>

#include "platform/platform.h"

namespace chapmark {
namespace {

// The most continuation bytes a UTF-8 sequence has.
constexpr std::size_t kMostContinuationBytes = 3;

bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// How many of `bytes`, taken in their order, the console shows in at most `room` bytes.
std::size_t CountFitting(std::ranges::input_range auto&& bytes, std::size_t room,
                         console::CodePage codePage, console::Device device) {
  std::size_t count = 0;
  for (const char byte : bytes) {
    const std::size_t shown = platform::ConsoleLength(std::string_view(&byte, 1),
                                                      console::TextOrigin::kUser, codePage, device);
    if (shown > room) {
      break;
    }
    room -= shown;
    ++count;
  }
  return count;
}

}  // namespace

// On Windows, whose users' bytes are no UTF-8, keeping whole sequences costs at most a few
// bytes more.
void AddCutUserBytes(console::Text& text, std::string_view bytes, std::size_t length,
                     console::CodePage codePage, console::Device device) {
  const std::size_t kept = length - std::min(length, kCutMark.size());
  std::size_t headEnd = CountFitting(bytes, kept - kept / 2, codePage, device);
  std::size_t tailStart =
      bytes.size() - CountFitting(bytes | std::views::reverse, kept / 2, codePage, device);
  for (std::size_t step = 0; step < kMostContinuationBytes; ++step) {
    if (headEnd > 0 && IsUtf8Continuation(bytes[headEnd])) {
      --headEnd;
    }
    if (tailStart < bytes.size() && IsUtf8Continuation(bytes[tailStart])) {
      ++tailStart;
    }
  }
  text.AddUserBytes(bytes.substr(0, headEnd))
      .AddWords(kCutMark)
      .AddUserBytes(bytes.substr(tailStart));
}

}  // namespace chapmark
