#include <memory>

#include "platform/platform.h"
#include "platform/read_file_contents.h"

namespace chapmark::platform {
namespace {

// What a file read piece by piece passes through: small enough to stay in the processor's
// cache while it is used, large enough for few system calls.
constexpr std::size_t kPieceSize = std::size_t{256} * 1024;

}  // namespace

std::unique_ptr<InputFile> OpenInputFile(std::string_view path) {
  return OpenFileToRead(path, false);
}

std::optional<std::string> ReadFileIfPresent(std::string_view path) {
  return ReadFileContents(path);
}

bool ReadFileInPieces(std::string_view path, const ByteSink& take) {
  const std::unique_ptr<InputFile> file = OpenFileToRead(path, true);
  if (!file) {
    return false;
  }
  const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceSize);
  for (;;) {
    const std::size_t count = file->Read({buffer.get(), kPieceSize});
    if (count == 0) {
      return true;
    }
    take({buffer.get(), count});
  }
}

}  // namespace chapmark::platform
