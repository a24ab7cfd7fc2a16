/*
 * Turns a tab-separated marker list, in UTF-16 or UTF-8, into chapters, and tells whether bytes
 * look like such a list. Both paths convert the bytes to UTF-8, keep the filled lines with their
 * numbers and split each at its tabs; the first must be a header, the later ones rows. Lines and
 * fields are views into the converted string, which therefore has to outlive them. Reading raises
 * at the first line it cannot take, while recognising answers false and looks no further than the
 * first row.
 */
#include "formats/premiere_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "errors/message.h"
#include "formats/chapter_titles.h"
#include "formats/list_lines.h"
#include "formats/time_code.h"
#include "formats/utf16_text.h"

namespace chapmark::formats {
namespace {

constexpr std::string_view kRowShape =
    "Name<TAB>Beschreibung<TAB>01;00;00;00<TAB>01;00;00;00<TAB>00;00;00;00<TAB>Comment<TAB>";

// The columns of a row: name, description, In, Out, Duration; the marker's type may follow.
constexpr std::size_t kName = 0;
constexpr std::size_t kDescription = 1;
constexpr std::size_t kIn = 2;
constexpr std::size_t kOut = 3;
constexpr std::size_t kDuration = 4;
constexpr std::size_t kLeastFields = 5;

// Empty fields are kept, so columns hold their index: "A<TAB><TAB>B" gives "A", "" and "B". The
// result has at least one field, even for an empty line.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) {
      return fields;
    }
    line.remove_prefix(tab + 1);
  }
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The text of the list as UTF-8; nothing for broken UTF-16.
std::optional<std::string> TextOfList(std::string_view bytes) {
  return IsUtf16LittleEndian(bytes) ? Utf16LittleEndianToUtf8(bytes)
                                    : std::optional(std::string(bytes));
}

// The lines that are not blank, with their numbers.
std::vector<std::pair<std::size_t, std::string_view>> FilledLines(std::string_view text) {
  const std::vector<std::string_view> lines = ListLines(text);
  std::vector<std::pair<std::size_t, std::string_view>> filled;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (!IsBlank(lines[index])) {
      // Numbered before blank lines drop out, so a message names the line as it stands in the
      // file.
      filled.emplace_back(index + 1, lines[index]);
    }
  }
  return filled;
}

// A header is known by an In column that is no time code. `leastFields` must be above `kIn`, as
// the size check alone guards that index.
bool IsHeader(std::string_view line, std::size_t leastFields) {
  const std::vector<std::string_view> fields = Fields(line);
  return fields.size() >= leastFields && !SplitTimeCode(fields[kIn]);
}

}  // namespace

ChapterList ReadPremiereList(std::string_view bytes, FrameRate rate) {
  const std::optional<std::string> text = TextOfList(bytes);
  if (!text) {
    RaiseInvalidInput(language::Message(
        "Die Markerliste ist kein g\xFCltiges UTF-16: ihre L\xE4nge ist ungerade oder ein "
        "Surrogat steht ohne sein Paar",
        {}));
  }
  const std::vector<std::pair<std::size_t, std::string_view>> lines = FilledLines(*text);
  ChapterList list;
  // A list of blank lines alone has no chapters and needs no header.
  if (lines.empty()) {
    return list;
  }
  if (!IsHeader(lines.front().second, kLeastFields)) {
    RaiseBadListLine(lines.front().first, lines.front().second,
                     "Markername<TAB>Beschreibung<TAB>In<TAB>Out<TAB>Dauer<TAB>Markertyp<TAB>");
  }
  for (auto row = lines.begin() + 1; row != lines.end(); ++row) {
    const auto [number, line] = *row;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < kLeastFields) {
      RaiseBadListLine(number, line, kRowShape);
    }
    const std::optional<TimeCode> in = SplitTimeCode(fields[kIn]);
    const std::optional<TimeCode> out = SplitTimeCode(fields[kOut]);
    const std::optional<TimeCode> duration = SplitTimeCode(fields[kDuration]);
    if (!in || !out || !duration) {
      RaiseBadListLine(number, line, kRowShape);
    }
    // The ticks are dropped: the duration is only put through the same conversion as In and Out,
    // and never compared with them.
    TicksOfListTimeCode(*duration, rate, number, line);
    Chapter chapter{.start = TicksOfListTimeCode(*in, rate, number, line),
                    .end = {},
                    .title = ReadTitle(std::string(fields[kName]), line),
                    .colour = {},
                    .note = ReadTitle(std::string(fields[kDescription]), line)};
    const Ticks end = TicksOfListTimeCode(*out, rate, number, line);
    // An Out equal to In, or before it, leaves the chapter without an end.
    if (end > chapter.start) {
      chapter.end = end;
    }
    list.chapters.push_back(std::move(chapter));
  }
  return list;
}

bool LooksLikePremiereList(std::string_view bytes) {
  if (!IsUtf16LittleEndian(bytes)) {
    return false;
  }
  const std::optional<std::string> text = Utf16LittleEndianToUtf8(bytes);
  if (!text) {
    return false;
  }
  const std::vector<std::pair<std::size_t, std::string_view>> lines = FilledLines(*text);
  // Asks for a sixth column and a row, which the reader does not: a header alone reads as an empty
  // list but is not recognised.
  if (lines.size() < 2 || !IsHeader(lines[0].second, kLeastFields + 1)) {
    return false;
  }
  const std::vector<std::string_view> fields = Fields(lines[1].second);
  // More than three fields make both indexes valid.
  return fields.size() > kOut && SplitTimeCode(fields[kIn]) && SplitTimeCode(fields[kOut]);
}

}  // namespace chapmark::formats
