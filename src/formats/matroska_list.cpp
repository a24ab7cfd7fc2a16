#include "formats/matroska_list.h"

#include <cstddef>

#include "formats/chapter_titles.h"
#include "formats/clock_time.h"
#include "formats/markup_text.h"

namespace chapmark::formats {
namespace {

// mkvmerge reads a chapter file as XML only when its first line declares it.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string XmlText(std::string_view text) {
  std::string xml;
  xml.reserve(text.size());
  for (const char c : EscapeMarkup(text)) {
    if (c == '\r') {
      xml += "&#13;";
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
      xml += kReplacement;
    } else {
      xml += c;
    }
  }
  return xml;
}

std::string WriteMatroskaList(const ChapterList& list, FrameRate /*rate*/) {
  std::string xml(kDeclaration);
  if (list.chapters.empty()) {
    xml += "<Chapters/>\n";
    return xml;
  }
  xml += "<Chapters>\n  <EditionEntry>\n";
  for (std::size_t index = 0; index < list.chapters.size(); ++index) {
    xml.append("    <ChapterAtom>\n      <ChapterTimeStart>")
        .append(NanosecondClock(list.chapters[index].start))
        .append("</ChapterTimeStart>\n      <ChapterDisplay>\n        <ChapterString>")
        .append(XmlText(WrittenTitle(list, index)))
        .append(
            "</ChapterString>\n        <ChapterLanguage>und</ChapterLanguage>\n"
            "      </ChapterDisplay>\n    </ChapterAtom>\n");
  }
  // Appended in place: `xml + ...` would copy the whole list once more at its largest.
  xml += "  </EditionEntry>\n</Chapters>\n";
  return xml;
}

}  // namespace chapmark::formats
