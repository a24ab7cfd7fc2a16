#pragma once

#include <string>
#include <string_view>

#include "errors/error.h"

namespace chapmark {

/// The longest error report, in bytes.
inline constexpr std::size_t kMaxErrorReportLength = 1024;

/// The report that ends a run after an unhandled error, in code page 1252 (the caller converts
/// it to the OEM code page): "Exception <kind> in Modul <module> bei <address>." and the
/// message with a closing ".", each line ended by CR LF, then one more CR LF; cut to
/// `kMaxErrorReportLength` bytes.
std::string BuildErrorReport(const Error& error, std::string_view moduleName);

}  // namespace chapmark
