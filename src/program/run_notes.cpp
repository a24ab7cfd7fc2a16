#include "program/run_notes.h"

#include <cstddef>
#include <string>
#include <variant>

#include "program/cut_user_bytes.h"

namespace chapmark {
namespace {

// The most a note shows of a line of the input: a heading or a typo whole, of a binary file
// given by mistake its start and its end.
constexpr std::size_t kLongestQuotedLine = 80;

// The user's `bytes` quoted in `text`, cut to `kLongestQuotedLine` as a file would get them.
void AddQuotedLine(console::Text& text, std::string_view bytes) {
  text.AddWords("'");
  if (bytes.size() > kLongestQuotedLine) {
    AddCutUserBytes(text, bytes, kLongestQuotedLine, console::CodePage::kAnsi,
                    console::Device::kFileOrPipe);
  } else {
    text.AddUserBytes(bytes);
  }
  text.AddWords("'");
}

console::Text ListEndedEarlyNote(std::string_view inputName, const formats::ListEndedEarly& end,
                                 std::size_t timeCodes) {
  console::Text note("'");
  note.AddUserBytes(inputName).AddWords("', Zeile " + std::to_string(end.lineNumber) + ": ");
  AddQuotedLine(note, end.line);
  note.AddWords(" ist kein Zeitcode HH:MM:SS:FF; dort endet die Kapitelliste mit " +
                std::to_string(timeCodes) + " gelesenen " +
                (timeCodes == 1 ? "Zeitcode" : "Zeitcodes"));
  if (end.dropFrameLabel) {
    note.AddWords("; Drop-Frame-Labels HH:MM:SS;FF liest chapmark mit der Option -n");
  }
  return note.AddWords(".");
}

console::Text NoMarkerSectionNote(std::string_view inputName) {
  console::Text note("'");
  note.AddUserBytes(inputName).AddWords(
      "' hat keinen Abschnitt [Ruler] und damit keine Marker; die Ausgabe hat keine Kapitel.");
  return note;
}

}  // namespace

console::Text NoProjectNote() {
  return console::Text("Ausgabedatei existiert nicht");
}

console::Text TitlesDroppedNote(const formats::ChapterFormat& to) {
  console::Text note("Das Format ");
  note.AddWords(to.name).AddWords(" kennt keine Kapiteltitel; die Titel entfallen.");
  return note;
}

console::Text PassedOverNote(std::string_view inputName, const formats::PassedOver& passedOver,
                             std::size_t chaptersRead) {
  if (const auto* end = std::get_if<formats::ListEndedEarly>(&passedOver)) {
    return ListEndedEarlyNote(inputName, *end, chaptersRead);
  }
  return NoMarkerSectionNote(inputName);
}

}  // namespace chapmark
