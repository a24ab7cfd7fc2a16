#pragma once

#include <span>
#include <string_view>

namespace chapmark::platform {

/// A compiled message catalogue carried inside the executable.
struct EmbeddedCatalogue {
  std::string_view language;  ///< the ISO 639 code of its language, such as "en"
  std::string_view bytes;     ///< the catalogue as msgfmt compiled it
};

/// Every catalogue the build carries (the file is made at build time).
std::span<const EmbeddedCatalogue> EmbeddedCatalogues();

}  // namespace chapmark::platform
