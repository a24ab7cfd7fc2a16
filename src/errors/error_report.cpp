/*
 * Builds the error report as one string from the kind, the module name, the raising address and
 * the message, with CR LF line ends and a limited length.
 */
#include "errors/error_report.h"

namespace chapmark {
namespace {

std::string HexAddress(std::uint32_t address) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(8, '0');
  // Fills from the right, four bits a round, so 0x1A2B gives "00001A2B".
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = kDigits[address & 0xFu];
    address >>= 4u;
  }
  return text;
}

}  // namespace

std::string BuildErrorReport(const Error& error, std::string_view moduleName) {
  std::string report = "Exception ";
  report += ErrorKindName(error.Kind());
  report += " in Modul ";
  report += moduleName;
  report += " bei ";
  report += HexAddress(error.Address());
  report += ".\r\n";
  report += error.Message();
  if (!error.Message().empty() && error.Message().back() != '.') {
    report += '.';
  }
  report += "\r\n\r\n";
  // The limit counts bytes and cuts the end, closing line ends included.
  if (report.size() > kMaxErrorReportLength) {
    report.resize(kMaxErrorReportLength);
  }
  return report;
}

}  // namespace chapmark
