#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "program/cut_user_bytes.h"

namespace chapmark {

/// The longest error report, in bytes as they are written.
inline constexpr std::size_t kMaxErrorReportLength = 1024;

/// The report that ends a run after an unhandled error, as the console bytes of its three
/// lines for `device`, written as the error report is (`console::LineBytes` with the OEM code
/// page): "Exception <kind> in Modul <module> bei <address>.", the message with a "." added
/// unless it is empty or ends in one, and an empty line. `moduleName`, the program's file name,
/// is the user's bytes. A report longer than `kMaxErrorReportLength` bytes, counted as the
/// device gets them (an escaped control byte by its escape), gets the user's bytes in it (a
/// quoted field or path, the module name) cut short in the middle, the longest first and to
/// one length, each cut marked by `kCutMark`, so that the program's words and the line ends
/// always stand. It is measured and cut from the lengths of its pieces: of the user's bytes it
/// copies only what it shows, since a quoted field may be as large as its file.
std::string BuildErrorReport(const Error& error, std::string_view moduleName,
                             console::Device device);

}  // namespace chapmark
