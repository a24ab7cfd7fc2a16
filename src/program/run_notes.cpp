#include "program/run_notes.h"

#include <cstddef>
#include <string>
#include <variant>

#include "errors/message.h"
#include "program/cut_user_bytes.h"

namespace chapmark {
namespace {

// The most a note shows of a line of the input: a heading or a typo whole, of a binary file
// given by mistake its start and its end.
constexpr std::size_t kLongestQuotedLine = 80;

// The user's `bytes` as a note quotes them: cut to `kLongestQuotedLine` as a file would get
// them, around a mark of plain ASCII that is the same in every console form.
std::string QuotedLine(std::string_view bytes) {
  if (bytes.size() <= kLongestQuotedLine) {
    return std::string(bytes);
  }
  console::Text cut;
  AddCutUserBytes(cut, bytes, kLongestQuotedLine, console::CodePage::kAnsi,
                  console::Device::kFileOrPipe);
  return cut.Bytes();
}

console::Text ListEndedEarlyNote(std::string_view inputName, const formats::ListEndedEarly& end,
                                 std::size_t timeCodes) {
  const bool one = timeCodes == 1;
  const std::string_view note =
      end.dropFrameLabel
          ? (one ? language::Translatable(
                       "'%s', Zeile %s: '%s' ist kein Zeitcode HH:MM:SS:FF; dort endet die "
                       "Kapitelliste mit %s gelesenen Zeitcode; Drop-Frame-Labels HH:MM:SS;FF "
                       "liest chapmark mit der Option -n.")
                 : language::Translatable(
                       "'%s', Zeile %s: '%s' ist kein Zeitcode HH:MM:SS:FF; dort endet die "
                       "Kapitelliste mit %s gelesenen Zeitcodes; Drop-Frame-Labels HH:MM:SS;FF "
                       "liest chapmark mit der Option -n."))
          : (one ? language::Translatable(
                       "'%s', Zeile %s: '%s' ist kein Zeitcode HH:MM:SS:FF; dort endet die "
                       "Kapitelliste mit %s gelesenen Zeitcode.")
                 : language::Translatable(
                       "'%s', Zeile %s: '%s' ist kein Zeitcode HH:MM:SS:FF; dort endet die "
                       "Kapitelliste mit %s gelesenen Zeitcodes."));
  return language::Message(
      note, {language::User(inputName), language::Words(std::to_string(end.lineNumber)),
             language::User(QuotedLine(end.line)), language::Words(std::to_string(timeCodes))});
}

console::Text NoMarkerSectionNote(std::string_view inputName) {
  return language::Message(
      "'%s' hat keinen Abschnitt [Ruler] und damit keine Marker; die Ausgabe hat keine Kapitel.",
      {language::User(inputName)});
}

}  // namespace

console::Text NoProjectNote() {
  return language::Message("Ausgabedatei existiert nicht", {});
}

console::Text TitlesDroppedNote(const formats::ChapterFormat& to) {
  return language::Message("Das Format %s kennt keine Kapiteltitel; die Titel entfallen.",
                           {language::Words(to.name)});
}

console::Text TimelineHourNote(std::string_view inputName) {
  return language::Message(
      "'%s': jeder Marker liegt bei 01:00:00:00 oder sp\xE4ter, wo eine Zeitleiste beginnt, "
      "wenn man nichts anderes einstellt; die Option --timeline-start=01:00:00:00 zieht das ab.",
      {language::User(inputName)});
}

console::Text PassedOverNote(std::string_view inputName, const formats::PassedOver& passedOver,
                             std::size_t chaptersRead) {
  if (const auto* end = std::get_if<formats::ListEndedEarly>(&passedOver)) {
    return ListEndedEarlyNote(inputName, *end, chaptersRead);
  }
  return NoMarkerSectionNote(inputName);
}

}  // namespace chapmark
