"""The language of the program's texts: German, its own, wherever the locale asks for no
catalogue it has; English where it asks for English, as gettext reads the locale. Under wine the
locale gives Windows its display language, which chooses there; Windows has no LANGUAGE."""

import re

from harness import (FILE_NOT_FOUND, LINE_END, MODULE, NO_OUTPUT_FILE, USAGE, WINDOWS, CliTestCase,
                     chapter_lines, console_line, program_path, report_bytes, report_pattern,
                     words)

# Each row: the environment of a run, and whether the program speaks English there.
LOCALES = [
    ({}, False),
    ({"LC_ALL": "C"}, False),
    ({"LC_ALL": "POSIX"}, False),
    ({"LANG": "de_DE.UTF-8"}, False),
    # gettext reads no LANGUAGE in the C locale.
    ({"LC_ALL": "C", "LANGUAGE": "en"}, False),
    # A language without a catalogue is German.
    ({"LANG": "fr_FR.UTF-8"}, False),
    ({"LANG": "en_US.UTF-8"}, True),
    ({"LC_ALL": "en_US.UTF-8", "LANG": "de_DE.UTF-8"}, True),
    ({"LC_MESSAGES": "en_US.UTF-8", "LANG": "de_DE.UTF-8"}, True),
    ({"LANGUAGE": "en", "LANG": "de_DE.UTF-8"}, not WINDOWS),
]

ENGLISH_USAGE_START = console_line(b"No input file given, or the file was not found.") + \
    console_line(b"Usage:")
VERSION_LINE = console_line(b"Version 0.5.0.3 beta")


class LanguageTest(CliTestCase):
    def run_in_each_locale(self, *args):
        """Runs the program with `args` in each locale of the table: the locale, the run, and
        whether it should be English."""
        return [(env, self.run_chapmark(*args, env=env), english) for env, english in LOCALES]

    def test_the_usage_text_is_german_unless_the_locale_asks_for_english(self):
        for env, run, english in self.run_in_each_locale():
            with self.subTest(env=env):
                if english:
                    self.assertTrue(run.stdout.startswith(ENGLISH_USAGE_START), run.stdout[:200])
                    self.assertIn(b"    " + report_bytes(MODULE) + b" -v" + LINE_END, run.stdout)
                    self.assertTrue(run.stdout.endswith(LINE_END + VERSION_LINE))
                else:
                    self.assertEqual(FILE_NOT_FOUND + USAGE, run.stdout)

    def test_an_error_report_is_german_unless_the_locale_asks_for_english(self):
        german = report_pattern(
            "EConvertError",
            words("'bogus' ist kein bekanntes Kapitelformat; bekannt sind: dvdlab, ffmetadata, ogm, "
                  "webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska, resolve, premiere, wbp."))
        english = re.compile(
            b"Exception EConvertError in module " + re.escape(report_bytes(MODULE)) +
            b" at [0-9A-F]{8}\\." + LINE_END + re.escape(
                b"\"bogus\" is not a chapter format chapmark knows; it knows: dvdlab, ffmetadata, "
                b"ogm, webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska, resolve, premiere, wbp." + LINE_END * 2))
        for env, run, is_english in self.run_in_each_locale("--to=bogus", "x"):
            with self.subTest(env=env):
                self.assertEqual(1, run.status)
                self.assertRegex(run.stderr, english if is_english else german)

    def test_the_notes_of_a_run_are_in_the_users_language_and_the_files_the_same(self):
        self.write("list.txt", chapter_lines("00:00:01:00", "00:00:20:00", "00:00:40:00"))
        made = set()
        for env, english, in LOCALES:
            with self.subTest(env=env):
                run = self.run_chapmark("-r", "list.txt", env=env)
                self.assertEqual(0, run.status)
                self.assertEqual(
                    console_line(b"The project beside the chapter list does not exist; a new "
                                 b"project holding only the markers is made")
                    if english else NO_OUTPUT_FILE, run.stdout)
                made.add((self.dir / "list_dvdlab.wbp").read_bytes())
                (self.dir / "list_dvdlab.wbp").unlink()
        self.assertEqual(1, len(made), "the project differs between languages")

    def test_youtube_rules_are_in_the_users_language(self):
        self.write("list.txt", chapter_lines("00:00:01:00", "00:00:05:00"))
        run = self.run_chapmark("--from=dvdlab", "--to=youtube", "list.txt",
                                env={"LANG": "en_US.UTF-8"})
        self.assertEqual(0, run.status)
        self.assertEqual(
            console_line(b"YouTube chapters: the first must start at 0:00; it starts at 0:01") +
            console_line(b"YouTube chapters: at least 3 are needed; the list has 2") +
            console_line(b"YouTube chapters: each must be at least 10 seconds long; Chapter 1 "
                         b"(at 0:01) is shorter") +
            console_line(b"YouTube chapters: without the film's length (-d) chapmark cannot "
                         b"check that the last one is at least 10 seconds long"),
            run.stdout)

    def test_what_a_run_left_out_is_said_in_the_users_language(self):
        self.write("heading.txt", b"Chapters\r\n" + chapter_lines("00:00:01:00"))
        run = self.run_chapmark("-r", "heading.txt", env={"LANG": "en_US.UTF-8"})
        self.assertEqual(0, run.status)
        self.assertEqual(
            console_line(b"The project beside the chapter list does not exist; a new project "
                         b"holding only the markers is made") +
            console_line(program_path(self.dir / "heading.txt") +
                         b", line 1: \"Chapters\" is no HH:MM:SS:FF time code, so the chapter list "
                         b"ends there, after 0 time codes; every line after it is left out."),
            run.stdout)
