/*
 * Cuts a list's text into lines, finds the number of such a line again, and writes chapters one to
 * a line. The lines are views into the caller's text, which must outlive them; `LineNumber` works
 * from the view's address, so a copy of a line will not do.
 */
#include "formats/list_lines.h"

#include "formats/chapter_titles.h"
#include "ownutils/byte_order_mark.h"

namespace chapmark::formats {

std::vector<std::string_view> ListLines(std::string_view text) {
  std::string_view rest = ownUtils::WithoutByteOrderMark(text);
  std::vector<std::string_view> lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) {
      break;
    }
    // CR LF is taken as one end, or each such line would be followed by an empty one. A CR as the
    // last byte is fine: `substr` at the very end gives an empty view.
    const bool crLf = rest[end] == '\r' && rest.substr(end + 1, 1) == "\n";
    rest.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

std::size_t LineNumber(std::string_view text, std::string_view line) {
  const std::string_view before =
      text.substr(0, static_cast<std::size_t>(line.data() - text.data()));
  std::size_t number = 1;
  for (std::size_t index = 0; index < before.size(); ++index) {
    const bool crLf = before[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n';
    number += (before[index] == '\n' || (before[index] == '\r' && !crLf)) ? 1u : 0u;
  }
  return number;
}

std::string ChapterLines(const ChapterList& list, std::string (*time)(Ticks),
                         std::string (*title)(std::string_view)) {
  std::string text;
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    text.append(time(list.chapters[index].start))
        .append(" ")
        .append(title(WrittenTitle(list, index)))
        .append("\n");
  }
  return text;
}

}  // namespace chapmark::formats
