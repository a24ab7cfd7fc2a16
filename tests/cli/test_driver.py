"""The command line: which options do what, and in which order they win."""

import re
from pathlib import Path

from harness import (FILE_NOT_FOUND, NO_OUTPUT_FILE, UNKNOWN_OPTION, USAGE, VERSION, CliTestCase,
                     chapter_lines, console_line, no_marker_section_note, words)

PROJECT = b"[Ruler]\r\nMarkerPosition0=30000 \r\n"
CHAPTERS = chapter_lines("00:00:01:00")
FORWARD_OUTPUT = {"movie_chapters.txt": chapter_lines("00:00:01:00")}
REVERSE_OUTPUT = {"chapters_dvdlab.wbp": b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30000 \r\n"}


class DriverTest(CliTestCase):
    def setUp(self):
        super().setUp()
        self.write("movie.wbp", PROJECT)
        self.write("chapters.txt", CHAPTERS)
        self.before = self.files()

    def check(self, args, stdout, created, env=None):
        with self.subTest(args=args, env=env):
            run = self.run_chapmark(*args, env=env)
            self.assert_run(run, stdout=stdout)
            self.assert_files(self.before, created)
            for name in created:
                (self.dir / name).unlink()

    def test_each_command_line_does_its_one_action(self):
        rows = [
            ([], FILE_NOT_FOUND + USAGE, {}),
            (["movie.wbp"], b"", FORWARD_OUTPUT),
            (["-r", "chapters.txt"], NO_OUTPUT_FILE, REVERSE_OUTPUT),
            (["chapters.txt", "-r"], NO_OUTPUT_FILE, REVERSE_OUTPUT),
            (["-rv", "movie.wbp"], console_line(VERSION), {}),
            (["-v"], console_line(VERSION), {}),
            (["-h"], USAGE, {}),
            (["-r", "-h"], USAGE, {}),
            (["-h", "-x"], USAGE, {}),
            (["-x", "-h"], UNKNOWN_OPTION, {}),
            (["--help"], UNKNOWN_OPTION, {}),
            (["-:", "movie.wbp"], UNKNOWN_OPTION, {}),
            (["-r", "-x", "chapters.txt"], UNKNOWN_OPTION, {}),
            (["--", "-r"], FILE_NOT_FOUND + USAGE, {}),
            (["movie.wbp", "chapters.txt"], b"", FORWARD_OUTPUT),
            (["-"], FILE_NOT_FOUND + USAGE, {}),
            (["", "movie.wbp"], b"", FORWARD_OUTPUT),
            (["nothing.wbp"], FILE_NOT_FOUND + USAGE, {}),
            # Wildcards are characters of a name, which no file holds; no run-time expands them.
            (["m*.wbp"], FILE_NOT_FOUND + USAGE, {}),
            (["movie.wb?"], FILE_NOT_FOUND + USAGE, {}),
        ]
        for args, stdout, created in rows:
            self.check(args, stdout, created)

    def test_the_chapter_options_keep_the_dvd_list_as_it_was_unless_they_change_it(self):
        ntsc_project = b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30030 \r\n"
        rows = [
            (["-f", "dvdlab", "movie.wbp"], b"", FORWARD_OUTPUT),
            (["-fdvdlab", "-r", "chapters.txt"], NO_OUTPUT_FILE, REVERSE_OUTPUT),
            (["movie.wbp", "-d", "00:00:02.000"], b"", FORWARD_OUTPUT),
            # 30000 units are 29 whole NTSC frames; "00:00:01:00" is frame 30.
            (["-n", "movie.wbp"], b"", {"movie_chapters.txt": chapter_lines("00:00:00:29")}),
            (["chapters.txt", "-nr"], NO_OUTPUT_FILE, {"chapters_dvdlab.wbp": ntsc_project}),
            # A bad value does not matter when the run ends before the conversion.
            (["-f", "nope", "-h"], USAGE, {}),
            (["-d", "soon", "-v"], console_line(VERSION), {}),
            (["-f", "nope", "-x"], UNKNOWN_OPTION, {}),
        ]
        for args, stdout, created in rows:
            self.check(args, stdout, created)

    def test_a_bad_option_value_is_an_error_and_makes_nothing(self):
        known = "dvdlab, ffmetadata, ogm, webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska, resolve, premiere, wbp"
        rows = [
            (["-f", "nope", "movie.wbp"],
             f"'nope' ist kein bekanntes Kapitelformat; bekannt sind: {known}."),
            # A value is the next argument, whatever it looks like.
            (["-f", "-h", "movie.wbp"],
             f"'-h' ist kein bekanntes Kapitelformat; bekannt sind: {known}."),
            (["movie.wbp", "-f"], "Die Option -f braucht einen Wert."),
            (["-r", "chapters.txt", "-d"], "Die Option -d braucht einen Wert."),
            (["-d", "2:60", "movie.wbp"],
             "'2:60' ist keine g\u00fcltige Filml\u00e4nge (HH:MM:SS.mmm, MM:SS, Sekunden oder "
             "HH:MM:SS:FF)."),
            # An empty value names nothing, as a missing one; each is checked in both
            # directions before any file is read.
            (["--output=", "movie.wbp"], "Die Option -o braucht einen Wert."),
            (["-r", "--output=", "chapters.txt"], "Die Option -o braucht einen Wert."),
            (["-r", "--project=", "chapters.txt"], "Die Option -p braucht einen Wert."),
            (["--duration=", "movie.wbp"], "Die Option -d braucht einen Wert."),
            (["-r", "--duration=", "chapters.txt"], "Die Option -d braucht einen Wert."),
            (["--format=", "movie.wbp"], "Die Option -f braucht einen Wert."),
            (["-r", "--format=", "chapters.txt"], "Die Option -f braucht einen Wert."),
            (["--to=", "movie.wbp"], "Die Option --to braucht einen Wert."),
            (["--from=", "--to=ogm", "movie.wbp"], "Die Option --from braucht einen Wert."),
            (["-r", "-d", "garbage", "chapters.txt"],
             "'garbage' ist keine g\u00fcltige Filml\u00e4nge (HH:MM:SS.mmm, MM:SS, Sekunden "
             "oder HH:MM:SS:FF)."),
            (["-r", "-f", "matroska", "chapters.txt"],
             "Das Kapitelformat matroska kann nur geschrieben, nicht gelesen werden."),
            (["-f", "webvtt", "movie.wbp"],
             "Das Kapitelformat webvtt braucht die Filml\u00e4nge (Option -d) als Ende des "
             "letzten Kapitels."),
        ]
        for args, message in rows:
            with self.subTest(args=args):
                run = self.run_chapmark(*args)
                self.assert_run(run, status=1, error=("EConvertError", words(message)))
                self.assert_files(self.before, {})

    def test_posixly_correct_stops_at_the_first_non_option(self):
        # The chapter list is then the project, which has no markers.
        self.check(["chapters.txt", "-r"], no_marker_section_note(self.dir / "chapters.txt"),
                   {"chapters_chapters.txt": b""}, env={"POSIXLY_CORRECT": "1"})
        self.check(["chapters.txt", "-r"], NO_OUTPUT_FILE, REVERSE_OUTPUT,
                   env={"POSIXLY_CORRECT": ""})

    def test_double_dash_makes_an_option_like_name_the_input(self):
        self.write("-r", PROJECT)
        self.before = self.files()
        self.check(["--", "-r"], b"", {"-r_chapters.txt": chapter_lines("00:00:01:00")})


class CompletionTest(CliTestCase):
    def test_the_completion_offers_the_formats_the_program_knows(self):
        """The bash completion keeps its own list of format names; a format added to the
        program's table must be added there too."""
        run = self.run_chapmark("-f", "?", "movie.wbp")
        known = re.search(rb"bekannt sind: ([a-z0-9, ]+)", run.stderr)
        self.assertIsNotNone(known, run.stderr)
        script = (Path(__file__).resolve().parents[2] / "completion" / "chapmark").read_text()
        offered = re.search(r"compgen -W '([a-z0-9 ]+)'", script)
        self.assertIsNotNone(offered)
        self.assertEqual(sorted(known[1].decode().split(", ")), sorted(offered[1].split()))
