#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace chapmark::ownUtils {

/// The version text of the running program (see the overload), such as "0.5.0.3 beta".
std::string GetVersionString();

/// The version text of `record`: the four 16-bit parts of the file version in decimal, joined
/// by ".", then " debug", " beta", " private" and " special" for the file flags 0x01, 0x02,
/// 0x08 and 0x20, tested without the flags mask; "NoVersionInfo" when there is no record.
std::string GetVersionString(const std::optional<platform::VersionRecord>& record);

}  // namespace chapmark::ownUtils
