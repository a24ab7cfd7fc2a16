#include "help/usage.h"

#include <array>
#include <string>

#include "console/console.h"
#include "ownutils/version_string.h"

namespace chapmark::help {
namespace {

// Code page 1252 bytes ("\xE4" is the "ä"); "%s" stands for the program name. The blanks at
// the ends of lines 4, 6 and 44 belong to the text.
constexpr std::array<std::string_view, 45> kUsageLines = {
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
    "    %s [-f <Format>] [-n] [-d <Dauer>] [-o <Datei>] [-r [-p <Projekt>]] <Datei>",
    "    %s [--from=<Format>] --to=<Format> [...] <Datei>",
    "      Mit der Option \"-f\" (--format) wird das Format der Kapitel-Datei",
    "      gew\xE4hlt, in beiden Richtungen: dvdlab (Vorgabe), ffmetadata, ogm,",
    "      webvtt, youtube, mp4chaps, matroska (nur schreiben) und wbp.",
    "      Mit \"--from\" und \"--to\" werden Quelle und Ziel gew\xE4hlt, auch",
    "      von Kapitel-Datei zu Kapitel-Datei; wbp ist das Projekt. Ohne",
    "      \"--from\" wird das Format der Eingabe an ihrem Inhalt erkannt.",
    "      Die Ausgabe endet auf \"_<Format>\" und die Endung des Formats,",
    "      die DVDLab-Chapters-Datei auf \"_chapters.txt\", ein Projekt aus",
    "      einer Kapitel-Datei auf \"_<Format der Kapitel-Datei>.wbp\".",
    "      Mit der Option \"-n\" (--ntsc) z\xE4hlt die DVDLab-Chapters-Datei",
    "      NTSC-Bilder (30000/1001 je Sekunde, Non-Drop-Frame; beim Lesen gilt",
    "      \"HH:MM:SS;FF\" als Drop-Frame).",
    "      Mit der Option \"-d\" (--duration) wird die L\xE4nge des Films angegeben",
    "      (HH:MM:SS.mmm oder HH:MM:SS:FF), das Ende des letzten Kapitels.",
    "      webvtt braucht sie; youtube pr\xFC"
    "ft mit ihr das letzte Kapitel.",
    "      Mit der Option \"-o\" (--output) wird genau in diese Datei geschrieben,",
    "      mit \"-o -\" in die Standardausgabe; eine vorhandene Datei wird nie",
    "      ersetzt. Mit \"-o\" liest die Eingabe \"-\" die Standardeingabe.",
    "      Mit der Option \"-p\" (--project) wird die Kapitel-Datei in dieses",
    "      Projekt \xFC"
    "bernommen statt in das mit gleichem Namen.",
    "      Titel aus einer Kapitel-Datei kann ein Projekt nicht aufnehmen.",
    "      Kapitel ohne Titel hei\xDF"
    "en \"Chapter 01\", \"Chapter 02\", ...",
    "      \"--version\" und \"--reverse\" stehen f\xFCr \"-v\" und \"-r\".",
    "",
    "    %s -v",
    "      Versionsinfo.                ",
    "",
};

constexpr std::string_view kProgramNamePlace = "%s";

constexpr console::CodePage kUsageCodePage = console::CodePage::kOem;

// The program name is the user's bytes, kept apart from the words around it.
console::Text WithProgramName(std::string_view line, std::string_view programName) {
  const std::size_t place = line.find(kProgramNamePlace);
  if (place == std::string_view::npos) {
    return console::Text(line);
  }
  console::Text text(line.substr(0, place));
  text.AddUserBytes(programName).AddWords(line.substr(place + kProgramNamePlace.size()));
  return text;
}

}  // namespace

void ShowUsage(std::string_view programName) {
  for (const std::string_view line : kUsageLines) {
    console::WriteLine(WithProgramName(line, programName), kUsageCodePage);
  }
  console::WriteLine(console::Text("Version " + ownUtils::GetVersionString()), kUsageCodePage);
}

}  // namespace chapmark::help
