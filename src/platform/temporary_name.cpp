/*
 * Composes names from strings alone, without asking the disk, so a caller must itself handle a
 * name already taken.
 */
#include "platform/temporary_name.h"

namespace chapmark::platform {

std::string DirectoryPart(std::string_view path, std::string_view separators) {
  const std::size_t separator = path.find_last_of(separators);
  // With "/" as separator, "out/a.txt" has it at 3, so four characters, "out/", remain.
  return std::string(path.substr(0, separator == std::string_view::npos ? 0 : separator + 1));
}

std::string TemporaryName(std::string_view target, std::string_view separators,
                          std::uint64_t processId, unsigned number) {
  return DirectoryPart(target, separators) + ".chapmark-" + std::to_string(processId) + "-" +
         std::to_string(number) + ".tmp";
}

}  // namespace chapmark::platform
