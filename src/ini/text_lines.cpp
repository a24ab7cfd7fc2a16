#include "ini/text_lines.h"

#include <algorithm>
#include <cstddef>

namespace chapmark::ini {

std::string_view TextLine::Content() const {
  return std::visit([](const auto& content) { return std::string_view(content); }, bytes);
}

TextLines SplitLines(std::string_view text) {
  TextLines lines;
  while (!text.empty()) {
    const auto breakAt =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    const auto end = static_cast<std::size_t>(breakAt - text.begin());
    LineBreak lineBreak = LineBreak::kNone;
    if (text.substr(end).starts_with("\r\n")) {
      lineBreak = LineBreak::kCrLf;
    } else if (end < text.size()) {
      lineBreak = text[end] == '\r' ? LineBreak::kCr : LineBreak::kLf;
    }
    lines.push_back({text.substr(0, end), lineBreak});
    text.remove_prefix(end + BreakBytes(lineBreak).size());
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
