/*
 * Converts text through the platform layer; empty text is answered here without that call.
 */
#include "ownutils/oem_text.h"

#include "platform/platform.h"

namespace chapmark::ownUtils {

std::string ToOemText(std::string_view text) {
  return text.empty() ? std::string() : platform::AnsiToOem(text);
}

}  // namespace chapmark::ownUtils
