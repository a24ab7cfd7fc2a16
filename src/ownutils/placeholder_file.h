#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// An output that takes its name before its contents are known.
namespace chapmark::ownUtils {

/// An empty file that holds the first free name of an output's sequence from the start of a
/// run, and is filled only once the contents are complete: a run that fails or is killed
/// leaves it empty or whole.
class PlaceholderFile {
 public:
  /// Makes the empty file under the first name of the sequence of `wanted` that is free when it
  /// is made (see `MakeNewFile`).
  explicit PlaceholderFile(std::string_view wanted);

  /// Puts `bytes` in place of the empty file, complete. Should its name no longer hold that
  /// file, whatever holds it stays, and the bytes become a new file under the next free name of
  /// the sequence instead, complete as well; returns the name they went to.
  std::string Fill(std::string_view bytes) const;

 private:
  std::string wanted_;
  platform::EmptyFile file_;
};

}  // namespace chapmark::ownUtils
