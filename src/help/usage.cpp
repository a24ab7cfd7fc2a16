#include "help/usage.h"

#include <array>
#include <string>

#include "console/console.h"
#include "ownutils/oem_text.h"
#include "ownutils/version_string.h"

namespace chapmark::help {
namespace {

// Code page 1252 bytes ("\xE4" is the "ä"); "%s" stands for the program name. The blanks at
// the ends of lines 4, 6 and 18 belong to the text.
constexpr std::array<std::string_view, 19> kUsageLines = {
    "Aufruf:",
    "    %s <Womble Projekt Datei(*.wbp)>",
    "      Die DVDLab-Chapters-Datei wird mit dem gleichen Namen",
    "      wie die \"Womble Projekt-Datei\" erzeugt (mit der Erweiterung ",
    "      \"_chapters.txt\"). Existiert dir \"Chapters-Datei\" schon,",
    "      wird eine Nummer an den Namen geh\xE4ngt (solange, bis der Namen ",
    "      wieder eindeutig wird).",
    "",
    "    %s -r <DVDLab-Chapters-Datei>",
    "      Mit der Option \"-r\" wird eine existierende DVDLab-Chapters-Datei",
    "      umgewandelt in das Womble-Format und in eine \"Womble Projekt Datei\"",
    "      mit gleichem Namen und der Erweiterung \"_dvdlab.wbp\" geschrieben.",
    "      Existiert diese Datei nicht, wird sie erzeugt. Allerdings sind in",
    "      dieser Projektdatei dann nur die \"Markerposition0-n\"",
    "      enthalten",
    "",
    "    %s -v",
    "      Versionsinfo.                ",
    "",
};

constexpr std::string_view kProgramNamePlace = "%s";

std::string WithProgramName(std::string_view line, std::string_view programName) {
  std::string text(line);
  if (const std::size_t place = text.find(kProgramNamePlace); place != std::string::npos) {
    text.replace(place, kProgramNamePlace.size(), programName);
  }
  return text;
}

}  // namespace

void ShowUsage(std::string_view programName) {
  for (const std::string_view line : kUsageLines) {
    console::WriteLine(ownUtils::ToOemText(WithProgramName(line, programName)));
  }
  console::WriteLine(ownUtils::ToOemText("Version " + ownUtils::GetVersionString()));
}

}  // namespace chapmark::help
