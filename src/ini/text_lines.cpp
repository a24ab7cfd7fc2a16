#include "ini/text_lines.h"

#include <algorithm>
#include <utility>

namespace chapmark::ini {
namespace {

// The break that starts `rest`, which starts with the first CR or LF of a line or is empty.
LineBreak BreakAtStart(std::string_view rest) {
  if (rest.starts_with("\r\n")) {
    return LineBreak::kCrLf;
  }
  if (rest.starts_with('\r')) {
    return LineBreak::kCr;
  }
  return rest.starts_with('\n') ? LineBreak::kLf : LineBreak::kNone;
}

// The first line of `text` (not empty) without its break, and that break; `text` then starts
// after them.
std::pair<std::string_view, LineBreak> TakeFirstLine(std::string_view& text) {
  // Not `find_first_of`, which looks each byte up in the set of breaks with a call of its own.
  const auto breakAt =
      std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
  const auto end = static_cast<std::size_t>(breakAt - text.begin());
  const std::string_view content = text.substr(0, end);
  const LineBreak lineBreak = BreakAtStart(text.substr(end));
  text.remove_prefix(end + BreakBytes(lineBreak).size());
  return {content, lineBreak};
}

}  // namespace

TextLines SplitLines(std::string_view text) {
  TextLines lines;
  while (!text.empty()) {
    const auto [content, lineBreak] = TakeFirstLine(text);
    lines.push_back({std::string(content), lineBreak});
  }
  return lines;
}

std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) {
    TakeFirstLine(text);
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
