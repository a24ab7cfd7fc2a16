#pragma once

#include <string>
#include <string_view>

namespace chapmark::ownUtils {

/// `text` converted from code page 1252 to the OEM code page 850, byte for byte, so the result
/// has the same length; the empty text stays empty.
std::string ToOemText(std::string_view text);

}  // namespace chapmark::ownUtils
