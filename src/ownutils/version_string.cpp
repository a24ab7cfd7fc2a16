#include "ownutils/version_string.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace chapmark::ownUtils {
namespace {

struct FlagName {
  std::uint32_t flag;
  std::string_view text;
};

// In the order the text shows them.
constexpr std::array<FlagName, 4> kFlagNames = {{
    {0x01, " debug"},
    {0x02, " beta"},
    {0x08, " private"},
    {0x20, " special"},
}};

std::string HalvesInDecimal(std::uint32_t value) {
  return std::to_string(value >> 16u) + "." + std::to_string(value & 0xFFFFu);
}

}  // namespace

std::string GetVersionString() {
  return GetVersionString(platform::OwnVersionRecord());
}

std::string GetVersionString(const std::optional<platform::VersionRecord>& record) {
  if (!record) {
    return "NoVersionInfo";
  }
  std::string text =
      HalvesInDecimal(record->fileVersionMS) + "." + HalvesInDecimal(record->fileVersionLS);
  // The mask is not applied: a flag the mask leaves out still shows.
  for (const FlagName& name : kFlagNames) {
    if ((record->fileFlags & name.flag) != 0) {
      text += name.text;
    }
  }
  return text;
}

}  // namespace chapmark::ownUtils
