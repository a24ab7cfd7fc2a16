"""Explicit names: -o for the output, -p for the project a chapter list merges into, and the
long forms of the options."""

import os

from harness import (NO_OUTPUT_FILE, UNKNOWN_OPTION, VERSION, WINDOWS, CliTestCase,
                     chapter_lines, console_line, program_path, report_bytes, words)

PROJECT = b"[Project]\r\nName=Demo\r\n[Ruler]\r\nMarkerPosition0=30000 \r\n"
OTHER_PROJECT = b"; other\r\n[Ruler]\r\nMarkerPosition0=1 2 \r\nMarkerNo=2\r\n"
CHAPTERS = chapter_lines("00:00:02:00")
LIST = chapter_lines("00:00:01:00")


def merged(project_head):
    """The project `project_head` and its ruler with the marker of CHAPTERS."""
    return project_head + b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=60000 \r\n"


def quoted(path, words_after):
    """A message that quotes the absolute `path` and goes on with the program's words."""
    return b"'" + report_bytes(program_path(path)) + words(words_after)


class NamesTest(CliTestCase):
    def setUp(self):
        super().setUp()
        self.write("movie.wbp", PROJECT)
        self.write("chapters.txt", CHAPTERS)
        self.write("other.wbp", OTHER_PROJECT)
        self.before = self.files()

    def check(self, args, created, stdout=b""):
        with self.subTest(args=args):
            self.assert_run(self.run_chapmark(*args), stdout=stdout)
            self.assert_files(self.before, created)
            for name in created:
                os.unlink(self.dir / name)

    def check_error(self, args, kind, message):
        with self.subTest(args=args):
            self.assert_run(self.run_chapmark(*args), status=1, error=(kind, message))
            self.assert_files(self.before, {})

    def test_each_name_given_is_the_name_used(self):
        rows = [
            (["-o", "out.txt", "movie.wbp"], {"out.txt": LIST}, b""),
            (["movie.wbp", "--output=sub.list"], {"sub.list": LIST}, b""),
            # Without -p, a missing project beside the list still gives one of markers alone.
            (["-r", "-o", "new.wbp", "chapters.txt"], {"new.wbp": merged(b"")}, NO_OUTPUT_FILE),
            (["-r", "-p", "other.wbp", "chapters.txt"],
             {"chapters_dvdlab.wbp": b"; other\r\n[Ruler]\r\nMarkerNo=1\r\n"
                                     b"MarkerPosition0=60000 \r\n"}, b""),
            (["--reverse", "--project", "movie.wbp", "--output", "both.wbp", "chapters.txt"],
             {"both.wbp": merged(b"[Project]\r\nName=Demo\r\n")}, b""),
        ]
        for args, created, stdout in rows:
            self.check(args, created, stdout)

    def test_the_long_forms_stand_for_their_letters(self):
        self.check(["--vers"], {}, stdout=console_line(VERSION))
        self.check(["--ntsc", "--format", "dvdlab", "movie.wbp"],
                   {"movie_chapters.txt": chapter_lines("00:00:00:29")})
        # "--help" has always been an unknown option; so is a value given where none is taken.
        for args in (["--help"], ["--ntsc=1", "movie.wbp"], ["--bogus", "movie.wbp"]):
            self.check(args, {}, stdout=UNKNOWN_OPTION)

    def test_a_name_that_cannot_be_used_is_an_error_and_makes_nothing(self):
        os.mkdir(self.dir / "folder")
        self.before = self.files()
        taken = "' gibt es schon; chapmark ersetzt keine Datei."
        not_made = "' kann nicht angelegt werden: "
        rows = [
            (["-o", "other.wbp", "movie.wbp"], "EInOutError", quoted(self.dir / "other.wbp", taken)),
            # The input itself is taken, as every existing file is.
            (["-r", "-o", "chapters.txt", "chapters.txt"], "EInOutError",
             quoted(self.dir / "chapters.txt", taken)),
            (["-o", "folder", "movie.wbp"], "EInOutError",
             quoted(self.dir / "folder", not_made + "Dateizugriff verweigert.")),
            # Windows calls a missing folder on the way a path not found, error 3.
            (["-o", "missing/out.txt", "movie.wbp"], "EInOutError",
             quoted(self.dir / "missing" / "out.txt",
                    not_made + ("Ung\u00fcltiger Dateiname." if WINDOWS
                                else "Datei nicht gefunden."))),
            (["-r", "-p", "missing.wbp", "chapters.txt"], "EInOutError",
             words("Das Projekt ") +
             quoted(self.dir / "missing.wbp", "' (Option -p) ist nicht zu finden.")),
            (["-r", "-p", "chapters.txt", "chapters.txt"], "EConvertError",
             quoted(self.dir / "chapters.txt", "' kann nicht Kapitelliste und Projekt zugleich sein.")),
            (["-p", "other.wbp", "movie.wbp"], "EConvertError",
             words("Die Option -p gilt nur mit -r.")),
            (["movie.wbp", "-o"], "EConvertError", words("Die Option -o braucht einen Wert.")),
            (["-r", "chapters.txt", "--project"], "EConvertError",
             words("Die Option -p braucht einen Wert.")),
        ]
        for args, kind, message in rows:
            self.check_error(args, kind, message)

    def test_a_link_that_leads_nowhere_takes_the_name(self):
        self.skip_under_launcher("a link that leads nowhere is a POSIX file")
        os.symlink("nowhere", self.dir / "dangling")
        self.before = self.files()
        self.check_error(["-o", "dangling", "movie.wbp"], "EInOutError",
                         quoted(self.dir / "dangling", "' gibt es schon; chapmark ersetzt keine Datei."))
        self.assertTrue(os.path.islink(self.dir / "dangling"))
