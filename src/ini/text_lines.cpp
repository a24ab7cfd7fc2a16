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

TextLines SplitLines(std::string_view text) {
  TextLines lines;
  while (!text.empty()) {
    const auto breakAt =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    std::size_t end = static_cast<std::size_t>(breakAt - text.begin());
    if (text.substr(end).starts_with("\r\n")) {
      end += 2;
    } else if (end < text.size()) {
      ++end;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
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
