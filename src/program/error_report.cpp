#include "program/error_report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "console/console.h"

namespace chapmark {
namespace {

using console::Text;
using console::TextOrigin;

constexpr console::CodePage kReportCodePage = console::CodePage::kOem;

// The most continuation bytes a UTF-8 sequence has.
constexpr std::size_t kMostContinuationBytes = 3;

std::string HexAddress(std::uint32_t address) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(8, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = kDigits[address & 0xFu];
    address >>= 4u;
  }
  return text;
}

Text HeadLine(const Error& error, std::string_view moduleName) {
  Text line("Exception ");
  line.AddWords(ErrorKindName(error.Kind()))
      .AddWords(" in Modul ")
      .AddUserBytes(moduleName)
      .AddWords(" bei ")
      .AddWords(HexAddress(error.Address()))
      .AddWords(".");
  return line;
}

Text MessageLine(const Error& error) {
  Text line = error.MessageText();
  if (!error.Message().empty() && error.Message().back() != '.') {
    line.AddWords(".");
  }
  return line;
}

bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Adds `bytes` cut to `length` bytes, the mark included: their start and their end around the
// mark. The cut does not split a UTF-8 sequence, which a terminal would show as garbage; on
// Windows, whose users' bytes are no UTF-8, that costs at most a few bytes more.
void AddCutUserBytes(Text& text, std::string_view bytes, std::size_t length) {
  const std::size_t kept = length - std::min(length, kCutMark.size());
  std::size_t headEnd = kept - kept / 2;
  std::size_t tailStart = bytes.size() - kept / 2;
  for (std::size_t step = 0; step < kMostContinuationBytes; ++step) {
    if (headEnd > 0 && IsUtf8Continuation(bytes[headEnd])) {
      --headEnd;
    }
    if (tailStart < bytes.size() && IsUtf8Continuation(bytes[tailStart])) {
      ++tailStart;
    }
  }
  text.AddUserBytes(bytes.substr(0, headEnd))
      .AddWords(kCutMark)
      .AddUserBytes(bytes.substr(tailStart));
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

std::string ReportBytes(std::span<const Text> lines) {
  std::string report;
  for (const Text& line : lines) {
    report += console::LineBytes(line, kReportCodePage);
  }
  return report;
}

// The console keeps the length of the user's bytes, so what the report needs beyond them is
// the length of the report less theirs.
void FitIntoLimit(std::span<Text> lines) {
  std::vector<std::size_t> userLengths;
  std::size_t userTotal = 0;
  for (const Text& line : lines) {
    for (const console::TextPiece& piece : line.Pieces()) {
      if (piece.origin == TextOrigin::kUser) {
        userLengths.push_back(piece.bytes.size());
        userTotal += piece.bytes.size();
      }
    }
  }
  const std::size_t wordsLength = ReportBytes(lines).size() - userTotal;
  const std::optional<std::size_t> cutLength =
      CutLength(userLengths, kMaxErrorReportLength - std::min(kMaxErrorReportLength, wordsLength));
  if (!cutLength) {
    return;
  }
  for (Text& line : lines) {
    Text cut;
    for (const console::TextPiece& piece : line.Pieces()) {
      if (piece.origin == TextOrigin::kUser && piece.bytes.size() > *cutLength) {
        AddCutUserBytes(cut, piece.bytes, *cutLength);
      } else {
        cut.Add(piece.origin, piece.bytes);
      }
    }
    line = std::move(cut);
  }
}

}  // namespace

std::string BuildErrorReport(const Error& error, std::string_view moduleName) {
  std::array<Text, 3> lines = {HeadLine(error, moduleName), MessageLine(error), Text()};
  FitIntoLimit(lines);
  return ReportBytes(lines);
}

}  // namespace chapmark
