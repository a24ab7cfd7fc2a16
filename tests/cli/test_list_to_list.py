"""Chapters between any two formats: --from and --to, with -f keeping its meaning, the names of
the outputs, titles carried from list to list and dropped, with a line, into a project."""

from harness import (NO_OUTPUT_FILE, TITLES_DROPPED, CliTestCase, chapter_lines, console_line,
                     message, words)

DESCRIPTION = "0:00 Intro\n1:30 - Caf\u00e9 & <Kuchen>\n1:00:00 Ende\n".encode()
MATROSKA = ('<?xml version="1.0" encoding="UTF-8"?>\n<Chapters>\n  <EditionEntry>\n' + "".join(
    f"    <ChapterAtom>\n      <ChapterTimeStart>{start}</ChapterTimeStart>\n"
    f"      <ChapterDisplay>\n        <ChapterString>{title}</ChapterString>\n"
    "        <ChapterLanguage>und</ChapterLanguage>\n      </ChapterDisplay>\n"
    "    </ChapterAtom>\n"
    for start, title in [("00:00:00.000000000", "Intro"),
                         ("00:01:30.000000000", "Caf\u00e9 &amp; &lt;Kuchen&gt;"),
                         ("01:00:00.000000000", "Ende")]) +
            "  </EditionEntry>\n</Chapters>\n").encode()
PROJECT = b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=4\r\nMarkerPosition0=1 2 \r\n"


def merged(markers):
    """`PROJECT` with its markers those of `markers`, a marker key's value."""
    count = len(markers.split())
    return (b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=4\r\nMarkerNo=%d\r\n"
            b"MarkerPosition0=" % count + markers + b"\r\n")


def option_error(text):
    return "EConvertError", words(text)


class ConversionTestCase(CliTestCase):
    """Runs chapmark and checks what it says and the files it makes."""

    def check(self, args, created, stdout=b""):
        before = self.files()
        self.assert_run(self.run_chapmark(*args), stdout=stdout)
        self.assert_files(before, created)


class ListToListTest(ConversionTestCase):
    def test_a_list_becomes_a_list_of_another_format_beside_it(self):
        self.write("desc.txt", DESCRIPTION)
        self.check(["--from=youtube", "--to=matroska", "desc.txt"], {"desc_matroska.xml": MATROSKA})
        self.check(["--from", "youtube", "--to", "matroska", "desc.txt"],
                   {"desc_matroska-1.xml": MATROSKA})

    def test_standard_streams_and_exact_names_work_as_for_every_run(self):
        self.write("desc.txt", DESCRIPTION)
        before = self.files()
        run = self.run_chapmark("--from=youtube", "--to=matroska", "-o", "-", "-",
                                stdin=DESCRIPTION)
        self.assert_run(run, stdout=MATROSKA)
        self.assert_files(before, {})
        self.check(["--from=youtube", "--to=matroska", "-o", "c.xml", "desc.txt"],
                   {"c.xml": MATROSKA})

    def test_the_titles_of_a_list_go_into_another_list(self):
        self.write("desc.txt", DESCRIPTION)
        self.check(["--from=youtube", "--to=ogm", "desc.txt"], {
            "desc_ogm.txt": "\ufeffCHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n"
                            "CHAPTER02=00:01:30.000\nCHAPTER02NAME=Caf\u00e9 & <Kuchen>\n"
                            "CHAPTER03=01:00:00.000\nCHAPTER03NAME=Ende\n".encode()})
        self.check(["--from=ogm", "--to=youtube", "desc_ogm.txt"], {
            "desc_ogm_youtube.txt": "0:00 Intro\n1:30 Caf\u00e9 & <Kuchen>\n1:00:00 Ende\n".encode()},
            stdout=console_line(message(
                "YouTube-Kapitel: ohne Filml\u00e4nge (Option -d) ist nicht gepr\u00fcft, ob das "
                "letzte mindestens 10 Sekunden lang ist")))

    def test_a_list_into_a_project_drops_its_titles_and_says_so(self):
        self.write("desc.txt", DESCRIPTION)
        self.write("desc.wbp", PROJECT)
        self.check(["--from=youtube", "--to=wbp", "desc.txt"],
                   {"desc_youtube.wbp": merged(b"0 2700000 108000000 ")}, stdout=TITLES_DROPPED)
        self.write("cut.wbp", PROJECT)
        self.check(["--from=youtube", "--to=wbp", "-p", "cut.wbp", "-o", "new.wbp", "desc.txt"],
                   {"new.wbp": merged(b"0 2700000 108000000 ")}, stdout=TITLES_DROPPED)
        # Without titles there is nothing to say.
        self.write("plain.txt", b"0:00\n0:10\n")
        self.check(["-r", "-f", "youtube", "plain.txt"],
                   {"plain_youtube.wbp": b"[Ruler]\r\nMarkerNo=2\r\nMarkerPosition0=0 300000 \r\n"},
                   stdout=NO_OUTPUT_FILE)

    def test_from_and_to_give_the_described_runs_byte_for_byte(self):
        self.write("movie.wbp", PROJECT)
        self.write("movie.txt", chapter_lines("00:00:01:00"))
        self.check(["--from=wbp", "--to=dvdlab", "movie.wbp"],
                   {"movie_chapters.txt": chapter_lines("00:00:00:00", "00:00:00:00")})
        self.check(["--from=dvdlab", "--to=wbp", "movie.txt"],
                   {"movie_dvdlab.wbp": merged(b"30000 ")})
        self.check(["-r", "movie.txt"], {"movie_dvdlab-1.wbp": merged(b"30000 ")})

    def test_f_names_the_list_of_its_direction(self):
        self.write("movie.wbp", PROJECT)
        self.write("list.txt", b"0:00 A\n")
        ogm = b"\xef\xbb\xbfCHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n" \
              b"CHAPTER02=00:00:00.000\nCHAPTER02NAME=Chapter 02\n"
        self.check(["-f", "ogm", "--to=ogm", "movie.wbp"], {"movie_ogm.txt": ogm})
        self.check(["-r", "-f", "youtube", "--from=youtube", "list.txt"],
                   {"list_youtube.wbp": b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=0 \r\n"},
                   stdout=NO_OUTPUT_FILE + TITLES_DROPPED)

    def test_options_that_contradict_each_other_are_errors_and_make_nothing(self):
        self.write("movie.wbp", PROJECT)
        self.write("list.txt", b"0:00 A\n")
        rows = [
            (["-f", "ogm", "--to=youtube", "movie.wbp"],
             option_error("Die Optionen -f und --to nennen verschiedene Formate: ogm und youtube.")),
            (["-r", "-f", "ogm", "--from=youtube", "list.txt"],
             option_error("Die Optionen -f und --from nennen verschiedene Formate: ogm und "
                          "youtube.")),
            (["-r", "--to=ogm", "list.txt"],
             option_error("Die Option -r schreibt ein Projekt (wbp), --to nennt ogm.")),
            (["--from=matroska", "--to=ogm", "list.txt"],
             option_error("Das Kapitelformat matroska kann nur geschrieben, nicht gelesen "
                          "werden.")),
            (["--to=mkv", "list.txt"],
             option_error("'mkv' ist kein bekanntes Kapitelformat; bekannt sind: dvdlab, "
                          "ffmetadata, ogm, webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska, resolve, premiere, wbp.")),
            (["list.txt", "--to"], option_error("Die Option --to braucht einen Wert.")),
            (["list.txt", "--from"], option_error("Die Option --from braucht einen Wert.")),
            (["--from=youtube", "--to=ogm", "-p", "movie.wbp", "list.txt"],
             option_error("Die Option -p gilt nur mit -r.")),
        ]
        for args, error in rows:
            with self.subTest(args=args):
                before = self.files()
                self.assert_run(self.run_chapmark(*args), status=1, error=error)
                self.assert_files(before, {})


class RecognitionTest(ConversionTestCase):
    def test_to_alone_recognises_the_input_by_its_contents(self):
        self.write("desc.txt", DESCRIPTION)
        self.write("movie.wbp", PROJECT)
        self.write("list.txt", b"CHAPTER01=00:00:01.000\nCHAPTER01NAME=A\n")
        self.check(["--to=matroska", "desc.txt"], {"desc_matroska.xml": MATROSKA})
        self.check(["--to=dvdlab", "movie.wbp"],
                   {"movie_chapters.txt": chapter_lines("00:00:00:00", "00:00:00:00")})
        self.check(["--to=wbp", "list.txt"],
                   {"list_ogm.wbp": b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30000 \r\n"},
                   stdout=NO_OUTPUT_FILE + TITLES_DROPPED)
        before = self.files()
        run = self.run_chapmark("--to=matroska", "-o", "-", "-", stdin=DESCRIPTION)
        self.assert_run(run, stdout=MATROSKA)
        self.assert_files(before, {})

    def test_an_input_no_format_or_two_formats_fit_is_refused(self):
        self.write("two.txt", b"CHAPTER01=00:00:01.000\n0:10 Intro\n")
        self.write("none.txt", b"Just words.\n")
        rows = [
            ("two.txt", "Die Eingabe passt zu den Formaten ogm und youtube; die Option --from "
                        "w\u00e4hlt eines."),
            ("none.txt", "Das Format der Eingabe ist nicht zu erkennen; die Option --from "
                         "nennt es."),
        ]
        for name, error in rows:
            with self.subTest(name):
                before = self.files()
                self.assert_run(self.run_chapmark("--to=ffmetadata", name), status=1,
                                error=option_error(error))
                self.assert_files(before, {})
