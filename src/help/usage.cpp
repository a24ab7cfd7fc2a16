/*
 * Prints the command-line help: one German text, kept as a single constant, is translated as a
 * whole, cut at its line feeds and written to the console line by line, with the program name
 * filled in on the way. The version line follows from outside that text. Nothing is kept between
 * calls, and the line feeds in the text alone decide where one console line ends and the next
 * begins.
 */
#include "help/usage.h"

#include <string>

#include "console/console.h"
#include "errors/message.h"
#include "ownutils/version_string.h"

namespace chapmark::help {
namespace {

// Code page 1252 bytes ("\xE4" is the "ä"), one line a line, as translators see it whole;
// "%1$s" stands for the program name. The blanks at the ends of lines 4, 6 and 44 belong to the
// text; every line, the empty last one too, ends with its line feed.
constexpr std::string_view kUsage = language::Translatable(
    "Aufruf:\n"
    "    %1$s <Womble Projekt Datei(*.wbp)>\n"
    "      Die DVDLab-Chapters-Datei wird mit dem gleichen Namen\n"
    "      wie die \"Womble Projekt-Datei\" erzeugt (mit der Erweiterung \n"
    "      \"_chapters.txt\"). Existiert dir \"Chapters-Datei\" schon,\n"
    "      wird eine Nummer an den Namen geh\xE4ngt (solange, bis der Namen \n"
    "      wieder eindeutig wird).\n"
    "\n"
    "    %1$s -r <DVDLab-Chapters-Datei>\n"
    "      Mit der Option \"-r\" wird eine existierende DVDLab-Chapters-Datei\n"
    "      umgewandelt in das Womble-Format und in eine \"Womble Projekt Datei\"\n"
    "      mit gleichem Namen und der Erweiterung \"_dvdlab.wbp\" geschrieben.\n"
    "      Existiert diese Datei nicht, wird sie erzeugt. Allerdings sind in\n"
    "      dieser Projektdatei dann nur die \"Markerposition0-n\"\n"
    "      enthalten\n"
    "\n"
    "    %1$s [-f <Format>] [-n] [-d <Dauer>] [-o <Datei>] [-r [-p <Projekt>]] <Datei>\n"
    "    %1$s [--from=<Format>] --to=<Format> [...] <Datei>\n"
    "      Mit der Option \"-f\" (--format) wird das Format der Kapitel-Datei\n"
    "      gew\xE4hlt, in beiden Richtungen: dvdlab (Vorgabe), ffmetadata, ogm,\n"
    "      webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska\n"
    "      (nur schreiben), resolve, premiere (nur lesen) und wbp.\n"
    "      Mit \"--from\" und \"--to\" werden Quelle und Ziel gew\xE4hlt, auch\n"
    "      von Kapitel-Datei zu Kapitel-Datei; wbp ist das Projekt. Ohne\n"
    "      \"--from\" wird das Format der Eingabe an ihrem Inhalt erkannt.\n"
    "      Die Ausgabe endet auf \"_<Format>\" und die Endung des Formats,\n"
    "      die DVDLab-Chapters-Datei auf \"_chapters.txt\", ein Projekt aus\n"
    "      einer Kapitel-Datei auf \"_<Format der Kapitel-Datei>.wbp\".\n"
    "      Mit der Option \"-n\" (--ntsc) z\xE4hlt die DVDLab-Chapters-Datei\n"
    "      NTSC-Bilder (30000/1001 je Sekunde, Non-Drop-Frame; beim Lesen gilt\n"
    "      \"HH:MM:SS;FF\" als Drop-Frame).\n"
    "      Mit \"--fps=<Rate>\" wird die Bildrate genannt (24, 25, 30, 50, 60,\n"
    "      23.976, 29.97, 59.94 oder 24000/1001, 30000/1001, 60000/1001);\n"
    "      resolve und premiere brauchen sie, \"-n\" steht f\xFCr --fps=29.97.\n"
    "      Mit \"--timeline-start=<Zeitcode>\" wird der Anfang der Zeitleiste\n"
    "      (etwa 01:00:00:00) von jedem Marker abgezogen.\n"
    "      Mit \"--colour=<Farbe>\" werden nur die Marker dieser Farbe gelesen\n"
    "      (Resolves Farben wie Blue, oder #RRGGBB).\n"
    "      Mit der Option \"-d\" (--duration) wird die L\xE4nge des Films angegeben\n"
    "      (HH:MM:SS.mmm oder HH:MM:SS:FF), das Ende des letzten Kapitels.\n"
    "      webvtt braucht sie; youtube pr\xFC"
    "ft mit ihr das letzte Kapitel.\n"
    "      Mit der Option \"-o\" (--output) wird genau in diese Datei geschrieben,\n"
    "      mit \"-o -\" in die Standardausgabe; eine vorhandene Datei wird nie\n"
    "      ersetzt. Mit \"-o\" liest die Eingabe \"-\" die Standardeingabe.\n"
    "      Mit der Option \"-p\" (--project) wird die Kapitel-Datei in dieses\n"
    "      Projekt \xFC"
    "bernommen statt in das mit gleichem Namen.\n"
    "      Mit der Option \"--media\" wird die Mediendatei genannt, auf die eine\n"
    "      CUE-Liste zeigt (Vorgabe: der Name der Eingabe mit \".wav\").\n"
    "      Titel aus einer Kapitel-Datei kann ein Projekt nicht aufnehmen.\n"
    "      Kapitel ohne Titel hei\xDF"
    "en \"Chapter 01\", \"Chapter 02\", ...\n"
    "      \"--version\" und \"--reverse\" stehen f\xFCr \"-v\" und \"-r\".\n"
    "\n"
    "    %1$s -v\n"
    "      Versionsinfo.                \n"
    "\n");

// Shared by the usage lines and the version line, so that both calls of `WriteLine` keep naming
// the same code page.
constexpr console::CodePage kUsageCodePage = console::CodePage::kOem;

}  // namespace

void ShowUsage(std::string_view programName) {
  // Held in a local for the whole loop, because each `line` below is a view into its bytes.
  const std::string usage = language::Translated(kUsage);
  std::size_t lineStart = 0;
  // Only text closed by a line feed is written: a translation without the final one would lose its
  // last line, and an empty text leaves just the version line. For "a\n\nb\n" the feeds are found
  // at 1, 2 and 4, which gives "a", an empty line and "b"; the search from 5, the size, then finds
  // nothing and ends the loop.
  for (std::size_t lineEnd = usage.find('\n'); lineEnd != std::string::npos;
       lineEnd = usage.find('\n', lineStart)) {
    // The view is taken before `substr`, since `usage.substr` would return a temporary string and
    // leave `line` dangling. The line feed itself is left out.
    const std::string_view line = std::string_view(usage).substr(lineStart, lineEnd - lineStart);
    // The name is filled in after the split, so a line feed in the user's bytes cannot move the
    // line boundaries.
    console::WriteLine(language::Filled(line, {language::User(programName)}), kUsageCodePage);
    // Steps over the line feed; without the + 1 the next search would find the same one again and
    // the loop would never end.
    lineStart = lineEnd + 1;
  }
  // Joined here and not part of `kUsage`, so the version text passes through neither the
  // translation nor the placeholder filling. The empty line that ends `kUsage` sets it apart.
  console::WriteLine(console::Text("Version " + ownUtils::GetVersionString()), kUsageCodePage);
}

}  // namespace chapmark::help
