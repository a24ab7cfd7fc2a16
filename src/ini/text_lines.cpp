#include "ini/text_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace chapmark::ini {

TextLine::TextLine(std::string content, LineBreak lineBreak)
    : bytes_(std::move(content.append(BreakBytes(lineBreak)))) {}

std::string_view TextLine::Bytes() const {
  return std::visit([](const auto& bytes) { return std::string_view(bytes); }, bytes_);
}

std::string_view TextLine::Content() const {
  const std::string_view bytes = Bytes();
  return bytes.substr(0, bytes.size() - BreakBytes(Break()).size());
}

// A line holds no CR or LF but in its break.
LineBreak TextLine::Break() const {
  const std::string_view bytes = Bytes();
  if (bytes.ends_with("\r\n")) {
    return LineBreak::kCrLf;
  }
  if (bytes.ends_with('\r')) {
    return LineBreak::kCr;
  }
  return bytes.ends_with('\n') ? LineBreak::kLf : LineBreak::kNone;
}

namespace {

// The length of the first line of `text` (not empty), its break included.
std::size_t FirstLineLength(std::string_view text) {
  const auto breakAt =
      std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
  const auto end = static_cast<std::size_t>(breakAt - text.begin());
  if (text.substr(end).starts_with("\r\n")) {
    return end + 2;
  }
  return end < text.size() ? end + 1 : end;
}

}  // namespace

TextLines SplitLines(std::string_view text) {
  TextLines lines;
  while (!text.empty()) {
    const std::size_t length = FirstLineLength(text);
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) {
    text.remove_prefix(FirstLineLength(text));
  }
  return count;
}

std::string_view BreakBytes(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kLf:
      return "\n";
    case LineBreak::kCrLf:
      return "\r\n";
    case LineBreak::kNone:
      break;
  }
  return {};
}

}  // namespace chapmark::ini
