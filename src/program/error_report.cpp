#include "program/error_report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "console/console.h"
#include "errors/message.h"
#include "platform/platform.h"
#include "program/cut_user_bytes.h"

namespace chapmark {
namespace {

using console::Device;
using console::Text;
using console::TextOrigin;

constexpr console::CodePage kReportCodePage = console::CodePage::kOem;

// A piece of a report line whose bytes stay where they are: in the error's message, in the
// module name, in the words here.
struct PieceView {
  TextOrigin origin;
  std::string_view bytes;
};

using LineView = std::vector<PieceView>;

std::string HexAddress(std::uint32_t address) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(8, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = kDigits[address & 0xFu];
    address >>= 4u;
  }
  return text;
}

Text HeadText(const Error& error, std::string_view moduleName, std::string_view address) {
  return language::Message("Exception %s in Modul %s bei %s.",
                           {language::Words(ErrorKindName(error.Kind())),
                            language::User(moduleName), language::Words(address)});
}

LineView ViewOf(const Text& text) {
  LineView line;
  for (const console::TextPiece& piece : text.Pieces()) {
    line.push_back({piece.origin, piece.bytes});
  }
  return line;
}

// No piece of a text is empty, so the last piece ends the message.
LineView MessageLine(const Error& error) {
  LineView line = ViewOf(error.MessageText());
  if (!line.empty() && !line.back().bytes.ends_with('.')) {
    line.push_back({TextOrigin::kProgram, "."});
  }
  return line;
}

std::size_t ShownLength(const PieceView& piece, Device device) {
  return platform::ConsoleLength(piece.bytes, piece.origin, kReportCodePage, device);
}

// The length that every piece of the user's bytes longer than it must be cut to so that all of
// them, of the lengths `lengths`, fit into `room`: the longest are cut to one length, as long
// as each shorter piece stays whole. Nothing when they fit as they are.
std::optional<std::size_t> CutLength(std::vector<std::size_t> lengths, std::size_t room) {
  std::ranges::sort(lengths);
  for (std::size_t index = 0; index < lengths.size(); ++index) {
    const std::size_t share = room / (lengths.size() - index);
    if (lengths[index] > share) {
      return share;
    }
    room -= lengths[index];
  }
  return std::nullopt;
}

// The room of the user's bytes is what the limit leaves beside the words and the line ends.
std::optional<std::size_t> ReportCutLength(std::span<const LineView> lines, Device device) {
  std::vector<std::size_t> userLengths;
  std::size_t wordsLength = 0;
  for (const LineView& line : lines) {
    wordsLength += platform::ConsoleLineEnd().size();
    for (const PieceView& piece : line) {
      const std::size_t length = ShownLength(piece, device);
      if (piece.origin == TextOrigin::kUser) {
        userLengths.push_back(length);
      } else {
        wordsLength += length;
      }
    }
  }
  return CutLength(std::move(userLengths),
                   kMaxErrorReportLength - std::min(kMaxErrorReportLength, wordsLength));
}

Text ReportLine(const LineView& line, std::optional<std::size_t> cutLength, Device device) {
  Text text;
  for (const PieceView& piece : line) {
    if (cutLength && piece.origin == TextOrigin::kUser && ShownLength(piece, device) > *cutLength) {
      AddCutUserBytes(text, piece.bytes, *cutLength, kReportCodePage, device);
    } else {
      text.Add(piece.origin, piece.bytes);
    }
  }
  return text;
}

}  // namespace

std::string BuildErrorReport(const Error& error, std::string_view moduleName, Device device) {
  const std::string address = HexAddress(error.Address());
  const Text head = HeadText(error, moduleName, address);
  const std::array<LineView, 3> lines = {ViewOf(head), MessageLine(error), LineView()};
  const std::optional<std::size_t> cutLength = ReportCutLength(lines, device);
  std::string report;
  for (const LineView& line : lines) {
    report += console::LineBytes(ReportLine(line, cutLength, device), kReportCodePage, device);
  }
  return report;
}

}  // namespace chapmark
