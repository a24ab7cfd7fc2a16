#include "ownutils/unique_file_name.h"

#include <cstdint>
#include <set>
#include <utility>

#include "ownutils/path_names.h"
#include "platform/platform.h"

namespace chapmark::ownUtils {

namespace {

// A name that the system cannot look at is not known to be taken: making the file there tells
// what it is.
bool FoundTaken(std::string_view path) {
  return platform::TestFileExistence(path).found;
}

}  // namespace

std::string MakeUniqueFileName(std::string_view wanted) {
  return MakeUniqueFileName(wanted, FoundTaken);
}

std::string MakeUniqueFileName(std::string_view wanted,
                               const std::function<bool(std::string_view)>& isTaken) {
  if (!isTaken(wanted)) {
    return std::string(wanted);
  }
  const std::string stem = PathWithoutExt(wanted) + "-";
  const std::string extension = ExtractFileExt(wanted);
  // The lowest free number wins, whatever higher numbers are taken. A 64-bit counter cannot
  // run out before the names do.
  for (std::uint64_t number = 1;; ++number) {
    std::string candidate = stem;
    candidate += std::to_string(number);
    candidate += extension;
    if (!isTaken(candidate)) {
      return candidate;
    }
  }
}

namespace {

std::string MakeNewFileRefusing(std::string_view wanted, std::set<std::string, std::less<>> refused,
                                const std::function<bool(const std::string& candidate)>& make) {
  // A name found taken stays taken for this search, even should it be free again by the next
  // existence test: the search always moves on, so it ends.
  const auto isTaken = [&refused](std::string_view path) {
    return refused.contains(path) || FoundTaken(path);
  };
  for (std::string name = MakeUniqueFileName(wanted, isTaken);;
       name = MakeUniqueFileName(wanted, isTaken)) {
    if (make(name)) {
      return name;
    }
    refused.insert(std::move(name));
  }
}

}  // namespace

std::string MakeNewFile(std::string_view wanted,
                        const std::function<bool(const std::string& candidate)>& make) {
  return MakeNewFileRefusing(wanted, {}, make);
}

std::string MakeNewFile(std::string_view wanted, std::string_view givenUp,
                        const std::function<bool(const std::string& candidate)>& make) {
  return MakeNewFileRefusing(wanted, {std::string(givenUp)}, make);
}

}  // namespace chapmark::ownUtils
