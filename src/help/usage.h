#pragma once

#include <string_view>

namespace chapmark::help {

/// Writes the German usage text to standard output, its lines of the OEM code page's kind
/// (`console::CodePage::kOem`), with `programName`, the user's bytes, in each call line and
/// "Version " and the version text as the last line.
void ShowUsage(std::string_view programName);

}  // namespace chapmark::help
