"""The command line: which options do what, and in which order they win."""

from harness import (FILE_NOT_FOUND, NO_OUTPUT_FILE, UNKNOWN_OPTION, USAGE, VERSION, CliTestCase,
                     chapter_lines, console_line)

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

    def test_posixly_correct_stops_at_the_first_non_option(self):
        self.check(["chapters.txt", "-r"], b"", {"chapters_chapters.txt": b""},
                   env={"POSIXLY_CORRECT": "1"})
        self.check(["chapters.txt", "-r"], NO_OUTPUT_FILE, REVERSE_OUTPUT,
                   env={"POSIXLY_CORRECT": ""})

    def test_double_dash_makes_an_option_like_name_the_input(self):
        self.write("-r", PROJECT)
        self.before = self.files()
        self.check(["--", "-r"], b"", {"-r_chapters.txt": chapter_lines("00:00:01:00")})
