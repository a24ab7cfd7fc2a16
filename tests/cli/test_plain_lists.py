"""The plain "time title" lists, youtube and mp4chaps: written from a project, with what the
program says about YouTube's rules, and read back into one. No tool here reads them; the lists
are compared byte for byte."""

from harness import (NO_OUTPUT_FILE, TITLES_DROPPED, CliTestCase, bad_list_line, console_line, message,
                     words)

SHORT = "YouTube-Kapitel: jedes muss mindestens 10 Sekunden lang sein, k\u00fcrzer "
UNCHECKED = ("YouTube-Kapitel: ohne Filml\u00e4nge (Option -d) ist nicht gepr\u00fcft, ob das "
             "letzte mindestens 10 Sekunden lang ist")


def project_of(positions):
    return b"[Ruler]\r\nMarkerPosition0=" + positions + b"\r\n"


def notes(*lines):
    return b"".join(console_line(message(line)) for line in lines)


class PlainListsTest(CliTestCase):
    def forward(self, format_name, positions, *options):
        self.write("movie.wbp", project_of(positions))
        before = self.files()
        return before, self.run_chapmark("-f", format_name, *options, "movie.wbp")

    def test_youtube_list_and_the_rules_it_breaks(self):
        rows = [
            ("all kept", b"0 300000 1200000", ["-d", "00:01:00.000"],
             b"0:00 Chapter 01\n0:10 Chapter 02\n0:40 Chapter 03\n", b""),
            ("no film length", b"0 300000 1200000", [],
             b"0:00 Chapter 01\n0:10 Chapter 02\n0:40 Chapter 03\n", notes(UNCHECKED)),
            ("hours, and seconds rounded up", b"0 1770001 107970001", ["-d", "01:00:10.000"],
             b"0:00 Chapter 01\n1:00 Chapter 02\n1:00:00 Chapter 03\n", b""),
            ("late start, too few, too short", b"1 300000", ["-d", "00:00:15.000"],
             b"0:01 Chapter 01\n0:10 Chapter 02\n",
             notes("YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei 0:01",
                   "YouTube-Kapitel: mindestens 3 sind n\u00f6tig, die Liste hat 2",
                   SHORT + "sind Kapitel 1 (ab 0:01) und ein weiteres")),
            ("film length as frames", b"0 300000 600000", ["-d", "00:00:29:24"],
             b"0:00 Chapter 01\n0:10 Chapter 02\n0:20 Chapter 03\n",
             notes(SHORT + "ist Kapitel 3 (ab 0:20)")),
        ]
        for title, positions, options, chapters, stdout in rows:
            with self.subTest(title):
                self.clear()
                before, run = self.forward("youtube", positions, *options)
                self.assert_run(run, stdout=stdout)
                self.assert_files(before, {"movie_youtube.txt": chapters})

    def test_youtube_refuses_starts_out_of_order_and_makes_nothing(self):
        before, run = self.forward("youtube", b"0 300000 300000")
        self.assert_run(run, status=1, error=(
            "EConvertError", words("Kapitel 3 beginnt nicht nach Kapitel 2; das Kapitelformat "
                                   "youtube verlangt aufsteigende Anf\u00e4nge.")))
        self.assert_files(before, {})

    def test_mp4chaps_list_in_milliseconds(self):
        before, run = self.forward("mp4chaps", b"1200000 0 15 2147483647")
        self.assert_run(run)
        self.assert_files(before, {"movie_mp4chaps.txt":
                                   b"00:00:40.000 Chapter 01\n00:00:00.000 Chapter 02\n"
                                   b"00:00:00.001 Chapter 03\n19:53:02.788 Chapter 04\n"})

    def test_lists_read_back_into_a_project(self):
        rows = [
            ("youtube", b"\xef\xbb\xbf# Chapters\r\n0:00 - Intro\r\n\r\n1:30 Middle\r\n"
             b"1:00:00 \xc3\x9cber\r\n", b"0 2700000 108000000 "),
            ("mp4chaps", b"00:00:00.000 Intro\n00:00:01.5\t\xc3\x9cber \n# done\n",
             b"0 45000 "),
        ]
        for format_name, chapters, positions in rows:
            with self.subTest(format_name):
                self.clear()
                self.write("chapters.txt", chapters)
                before = self.files()
                run = self.run_chapmark("-r", "-f", format_name, "chapters.txt")
                self.assert_run(run, stdout=NO_OUTPUT_FILE + TITLES_DROPPED)
                count = len(positions.split())
                self.assert_files(before, {f"chapters_{format_name}.wbp":
                                           b"[Ruler]\r\nMarkerNo=%d\r\nMarkerPosition0=" % count +
                                           positions + b"\r\n"})

    def test_a_bad_line_ends_the_run_and_makes_nothing(self):
        rows = [
            ("youtube", b"0:00 Intro\r\n0:61 Sixty-one seconds\r\n",
             bad_list_line(2, b"0:61 Sixty-one seconds", "0:00 Titel")),
            ("youtube", b"Prose alone, 0:10 in the middle\r\n",
             ("EConvertError", words("Keine Zeile der Liste beginnt mit einer Zeitmarke; eine "
                                     "Zeile sieht so aus: 0:00 Titel."))),
            ("mp4chaps", b"00:00:00.000 Intro\nIntro 00:00:05.000\n",
             bad_list_line(2, b"Intro 00:00:05.000", "00:00:00.000 Titel")),
            ("mp4chaps", b"00:02:34 Intro\n",
             ("EConvertError", b"'00:02:34 Intro" +
              words("' gibt die Zeit ohne Millisekunden an, die mp4chaps als Bilder liest; "
                    "n\u00f6tig ist HH:MM:SS.mmm."))),
        ]
        for format_name, chapters, error in rows:
            with self.subTest(format_name=format_name, chapters=chapters):
                self.clear()
                self.write("chapters.txt", chapters)
                before = self.files()
                run = self.run_chapmark("-r", "-f", format_name, "chapters.txt")
                self.assert_run(run, stdout=NO_OUTPUT_FILE, status=1, error=error)
                self.assert_files(before, {})
