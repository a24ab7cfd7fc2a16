#include "ini/numbered_key_scan.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "ini/ini_line.h"
#include "ini/ini_names.h"

namespace chapmark::ini {
namespace {

bool StartsWithName(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && NamesEqual(name.substr(0, prefix.size()), prefix);
}

// Adds one to the decimal number that `name` ends in from `firstDigit` on: the name of the next
// key of a series costs a step or two, not a conversion.
void CountUp(std::string& name, std::size_t firstDigit) {
  for (std::size_t digit = name.size(); digit > firstDigit;) {
    --digit;
    if (name[digit] != '9') {
      ++name[digit];
      return;
    }
    name[digit] = '0';
  }
  name.insert(firstDigit, 1, '1');
}

}  // namespace

void SetNumberedKeyName(std::string& name, std::string_view prefix, std::uint64_t number) {
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> digits{};
  // The array holds the widest number, so the conversion cannot fail.
  const char* const end = std::to_chars(digits.begin(), digits.end(), number).ptr;
  name.assign(prefix).append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

NumberedKeyScan::NumberedKeyScan(std::string_view section, std::string_view prefix, Visit visit)
    : section_(section), prefix_(prefix), visit_(std::move(visit)) {
  SetNumberedKeyName(name_, prefix_, number_);
}

// Lines end at CR or LF, as `LineList` cuts them; the empty line between the CR and the LF
// of a line break is blank and so read past like any other blank line.
void NumberedKeyScan::Take(std::string_view piece) {
  std::size_t start = 0;
  // The next LF is kept, so that a file broken by CR alone is still searched once.
  std::size_t lineFeed = FindOrEnd(piece, '\n', 0);
  while (state_ == Outcome::kReading) {
    if (lineFeed < start) {
      lineFeed = FindOrEnd(piece, '\n', start);
    }
    const std::size_t end = FindOrEnd(piece.substr(0, lineFeed), '\r', start);
    if (end == piece.size()) {
      partialLine_.append(piece.substr(start));
      return;
    }
    if (partialLine_.empty()) {
      TakeLine(piece.substr(start, end - start));
    } else {
      partialLine_.append(piece.substr(start, end - start));
      TakeLine(partialLine_);
      partialLine_.clear();
    }
    start = end + 1;
  }
}

void NumberedKeyScan::Finish() {
  if (state_ != Outcome::kReading) {
    return;
  }
  TakeLine(partialLine_);
  partialLine_.clear();
  if (state_ == Outcome::kReading) {
    state_ = Outcome::kDone;
  }
}

void NumberedKeyScan::TakeLine(std::string_view content) {
  if (firstLine_) {
    firstLine_ = false;
    if (content.starts_with(kUtf8ByteOrderMark)) {
      content.remove_prefix(kUtf8ByteOrderMark.size());
    }
  }
  if (content.empty()) {
    return;
  }
  const ParsedLine parsed = ParseLine(content);
  if (parsed.kind == LineKind::kSection) {
    // Only the first section of the name is ever read: once it ends, the key is missing.
    if (inSection_) {
      state_ = Outcome::kDone;
      return;
    }
    inSection_ = NamesEqual(parsed.name, section_);
  } else if (inSection_ && parsed.kind == LineKind::kKey) {
    TakeKeyLine(content, parsed.name);
  }
}

void NumberedKeyScan::TakeKeyLine(std::string_view content, std::string_view name) {
  if (!NamesEqual(name, name_)) {
    // A later key of the series may stand here, or an earlier one a second time: either way
    // the keys are not in turn. Other names are no key of the series.
    if (StartsWithName(name, prefix_)) {
      state_ = Outcome::kOutOfOrder;
    }
    return;
  }
  if (!visit_(StripQuotes(KeyValue(content)))) {
    state_ = Outcome::kDone;
    return;
  }
  ++number_;
  CountUp(name_, prefix_.size());
}

}  // namespace chapmark::ini
