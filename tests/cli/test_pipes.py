"""Pipes: "-o -" puts the output's data alone on standard output, the program's lines going to
standard error; with -o, an input of "-" is standard input. Bytes pass unchanged both ways."""

import subprocess

from harness import (FILE_NOT_FOUND, HANG, NO_OUTPUT_FILE, USAGE, CliTestCase, chapter_lines,
                     console_line, message, words)

# A CR LF project with a byte 26 and a lone LF in it, which a text-mode stream would change.
PROJECT = b"[Project]\r\nName=A\x1aB\nC\r\n[Ruler]\r\nMarkerPosition0=0 30000 \r\n"
LIST = chapter_lines("00:00:00:00", "00:00:01:00")
CHAPTERS = chapter_lines("00:00:02:00")
MERGED = (b"[Project]\r\nName=A\x1aB\nC\r\n[Ruler]\r\nMarkerNo=1\r\n"
          b"MarkerPosition0=60000 \r\n")
MARKERS_ONLY = b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=60000 \r\n"


class PipesTest(CliTestCase):
    def setUp(self):
        super().setUp()
        self.write("movie.wbp", PROJECT)
        self.write("chapters.txt", CHAPTERS)
        self.before = self.files()

    def check(self, args, stdout, stderr=b"", stdin=None, created=None):
        with self.subTest(args=args):
            run = self.run_chapmark(*args, stdin=stdin)
            self.assertEqual((stdout, stderr, 0), (run.stdout, run.stderr, run.status))
            self.assert_files(self.before, created or {})
            for name in created or {}:
                (self.dir / name).unlink()

    def test_data_goes_to_standard_output_and_comes_from_standard_input(self):
        rows = [
            (["-o", "-", "movie.wbp"], None, LIST, b""),
            (["-o", "-", "-"], PROJECT, LIST, b""),
            (["--reverse", "--project=movie.wbp", "--output=-", "-"], CHAPTERS, MERGED, b""),
            # The note that the project holds the markers alone goes to standard error.
            (["-r", "-o", "-", "chapters.txt"], None, MARKERS_ONLY, NO_OUTPUT_FILE),
            (["-r", "-o", "-", "-"], CHAPTERS, MARKERS_ONLY, NO_OUTPUT_FILE),
            (["-f", "youtube", "-o", "-", "-"], PROJECT, b"0:00 Chapter 01\n0:01 Chapter 02\n",
             console_line(message("YouTube-Kapitel: mindestens 3 sind n\u00f6tig, die Liste "
                                  "hat 2")) +
             console_line(message("YouTube-Kapitel: jedes muss mindestens 10 Sekunden lang "
                                  "sein, k\u00fcrzer ist Kapitel 1 (ab 0:00)")) +
             console_line(message("YouTube-Kapitel: ohne Filml\u00e4nge (Option -d) ist nicht "
                                  "gepr\u00fcft, ob das letzte mindestens 10 Sekunden lang "
                                  "ist"))),
        ]
        for args, stdin, stdout, stderr in rows:
            self.check(args, stdout, stderr, stdin=stdin)

    def test_standard_input_into_a_named_file(self):
        self.check(["-o", "list.txt", "-"], b"", stdin=PROJECT, created={"list.txt": LIST})
        self.check(["-r", "-p", "movie.wbp", "-o", "new.wbp", "-"], b"", stdin=CHAPTERS,
                   created={"new.wbp": MERGED})

    def test_without_o_a_lone_dash_is_a_file_of_that_name(self):
        self.check(["-"], FILE_NOT_FOUND + USAGE, stdin=PROJECT)
        self.write("-", PROJECT)
        self.before = self.files()
        self.check(["-"], b"", stdin=b"junk", created={"-_chapters.txt": LIST})

    def test_with_data_on_standard_output_every_line_of_the_program_goes_to_standard_error(self):
        self.check(["-o", "-", "absent.wbp"], b"", FILE_NOT_FOUND + USAGE)

    def test_standard_input_in_utf16_is_refused_by_its_name(self):
        run = self.run_chapmark("-r", "-o", "-", "-", stdin="00:00:01:00\r\n".encode("utf-16"))
        self.assert_run(run, status=1, error=(
            "EConvertError",
            b"'-" + words("' ist UTF-16-kodiert; erwartet wird Text in ANSI oder UTF-8.")))

    def test_a_pipeline_of_chapmark_and_ffprobe(self):
        """movie.wbp through two chapmarks back to a project, and as ffmetadata into ffprobe."""
        forward = self.run_chapmark("-o", "-", "-", stdin=PROJECT)
        back = self.run_chapmark("-r", "-p", "movie.wbp", "-o", "-", "-", stdin=forward.stdout)
        self.assertEqual((b"[Project]\r\nName=A\x1aB\nC\r\n[Ruler]\r\nMarkerNo=2\r\n"
                          b"MarkerPosition0=0 30000 \r\n", b""), (back.stdout, back.stderr))
        ffprobe = self.require_tool("ffprobe")
        metadata = self.run_chapmark("-f", "ffmetadata", "-d", "00:00:02.000", "-o", "-",
                                     "movie.wbp")
        probe = subprocess.run([ffprobe, "-v", "warning", "-f", "ffmetadata", "-i", "-",
                                "-show_entries", "chapter=start,end", "-of", "csv=p=0"],
                               input=metadata.stdout, capture_output=True, timeout=HANG,
                               check=False)
        self.assertEqual((b"0,30000\n30000,60000\n", b"", 0),
                         (probe.stdout.replace(b"\r\n", b"\n"), probe.stderr, probe.returncode))
