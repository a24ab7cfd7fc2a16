#include "ownutils/placeholder_file.h"

#include <optional>
#include <utility>

#include "ownutils/unique_file_name.h"

namespace chapmark::ownUtils {
namespace {

platform::EmptyFile MakeFirstFreeEmptyFile(std::string_view wanted) {
  std::optional<platform::EmptyFile> made;
  MakeNewFile(wanted, [&made](const std::string& candidate) {
    std::optional<platform::EmptyFile> file = platform::MakeEmptyFile(candidate);
    if (file.has_value()) {
      made.emplace(std::move(*file));
    }
    return file.has_value();
  });
  // MakeNewFile returns only once `make` has made the file, so `made` holds it.
  return std::move(*made);  // NOLINT(bugprone-unchecked-optional-access)
}

}  // namespace

PlaceholderFile::PlaceholderFile(std::string_view wanted)
    : wanted_(wanted), file_(MakeFirstFreeEmptyFile(wanted)) {}

std::string PlaceholderFile::Fill(std::string_view bytes) const {
  if (platform::ReplaceEmptyFile(file_, bytes)) {
    return file_.Path();
  }
  // The name is not this run's any more, not even should it be free again: the user may have
  // removed the file on purpose, and someone else may be about to use the name.
  return MakeNewFile(wanted_, file_.Path(), [bytes](const std::string& candidate) {
    return platform::PublishNewFile(candidate, bytes, std::nullopt);
  });
}

}  // namespace chapmark::ownUtils
