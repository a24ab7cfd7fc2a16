"""ffmpeg's metadata files and OGM chapter lists as the real tools read them: ffprobe, ffmpeg
and mkvmerge take what chapmark writes at its positions, and chapmark reads what ffmpeg and
mkvextract write back to the same positions."""

import re
import subprocess
from fractions import Fraction

from harness import HANG, LAST_CHAPTER_EMPTY, NO_OUTPUT_FILE, TITLES_DROPPED, CliTestCase, words

# 25 fps frames, an NTSC frame and odd units, all within the test video's 50 seconds.
MARKERS = [0, 1001, 1200, 300000, 1200007, 1499999]
PROJECT = (b"[Ruler]\r\nMarkerPosition0=" + " ".join(map(str, MARKERS)).encode() +
           b"\r\nMarkerNo=6\r\n")
FILM_SECONDS = 50
FILM_END = 30000 * FILM_SECONDS

# A short black video, one frame a second: the chapters lie within it and the muxing is quick.
VIDEO_INPUT = ["-f", "lavfi", "-i", f"color=c=black:s=64x64:r=1:d={FILM_SECONDS}"]


def titles(count):
    return [f"Chapter {number:02d}" for number in range(1, count + 1)]


def nanoseconds(position):
    """The nanoseconds nearest to `position`, as ffmpeg rescales 1/30000 to Matroska's 1/10^9."""
    return (100000 * position + 1) // 3


def markers_of(project):
    """The positions of the marker keys of `project`, in the order of their numbers."""
    keys = sorted((int(number), value) for number, value in
                  re.findall(rb"^MarkerPosition(\d+)=([^\r\n]*)", project, re.MULTILINE))
    return [int(field) for _, value in keys for field in value.split()]


def compact_chapters(output):
    """The chapters of `ffprobe -show_chapters -of compact=p=0`, each a dict of its fields."""
    return [dict(field.split("=", 1) for field in line.split("|"))
            for line in output.decode().splitlines()]


def units(chapter, field):
    """The position of the count `field` of a chapter in its time base, rounded half up."""
    numerator, denominator = map(int, chapter["time_base"].split("/"))
    exact = Fraction(int(chapter[field]) * numerator * 30000, denominator)
    return int(exact + Fraction(1, 2))


class ToolsTest(CliTestCase):
    def tool(self, name, *args):
        """Runs the real tool `name` in the test directory; it must succeed. Gives its output
        and its standard error."""
        completed = subprocess.run([self.require_tool(name), *args], cwd=self.dir,
                                   capture_output=True, timeout=HANG, check=False)
        self.assertEqual(0, completed.returncode, f"{name} {args!r}: "
                         f"{completed.stdout[-2000:]!r} {completed.stderr[-2000:]!r}")
        return completed.stdout, completed.stderr

    def probe_chapters(self, name):
        """The chapters ffprobe finds in the file `name`; it must warn of nothing."""
        output, warnings = self.tool("ffprobe", "-v", "warning", "-show_chapters",
                                     "-of", "compact=p=0", name)
        self.assertEqual(b"", warnings, name)
        return compact_chapters(output)

    def write_chapters(self, list_format, *options, stdout=b""):
        self.write("movie.wbp", PROJECT)
        self.assert_run(self.run_chapmark("-f", list_format, *options, "movie.wbp"),
                        stdout=stdout)

    def read_back(self, list_format, name, titled=True):
        """The markers of the project chapmark makes of the list `name`, which has titles when
        `titled`: the project drops them, and says so."""
        self.assert_run(self.run_chapmark("-r", "-f", list_format, name),
                        stdout=NO_OUTPUT_FILE + (TITLES_DROPPED if titled else b""))
        return markers_of(self.files()[name.rsplit(".", 1)[0] + f"_{list_format}.wbp"])

    def test_ffprobe_reads_our_metadata_file_at_our_positions(self):
        rows = [
            ("the film's end given", ["-d", f"00:00:{FILM_SECONDS}.000"], FILM_END, b""),
            ("no film end: the last chapter ends where it starts, as the run says", [],
             MARKERS[-1], LAST_CHAPTER_EMPTY),
        ]
        for what, options, last_end, stdout in rows:
            with self.subTest(what):
                self.clear()
                self.write_chapters("ffmetadata", *options, stdout=stdout)
                chapters = self.probe_chapters("movie_ffmetadata.ffmeta")
                self.assertEqual([("1/30000", str(start), str(end), title) for start, end, title
                                  in zip(MARKERS, MARKERS[1:] + [last_end], titles(6))],
                                 [(chapter["time_base"], chapter["start"], chapter["end"],
                                   chapter["tag:title"]) for chapter in chapters])

    def test_ffmpeg_muxes_our_chapters_and_its_metadata_file_reads_back(self):
        self.write_chapters("ffmetadata", "-d", f"00:00:{FILM_SECONDS}.000")
        self.tool("ffmpeg", "-v", "error", *VIDEO_INPUT, "-i", "movie_ffmetadata.ffmeta",
                  "-map_metadata", "1", "-map_chapters", "1", "-c:v", "libx264",
                  "-preset", "ultrafast", "t.mkv")
        chapters = self.probe_chapters("t.mkv")
        self.assertEqual([("1/1000000000", str(nanoseconds(start)), str(nanoseconds(end)), title)
                          for start, end, title in zip(MARKERS, MARKERS[1:] + [FILM_END],
                                                       titles(6))],
                         [(chapter["time_base"], chapter["start"], chapter["end"],
                           chapter["tag:title"]) for chapter in chapters])
        self.tool("ffmpeg", "-v", "error", "-i", "t.mkv", "-f", "ffmetadata", "back.ffmeta")
        self.assertEqual(MARKERS, self.read_back("ffmetadata", "back.ffmeta"))

    def test_mkvmerge_takes_our_ogm_list_and_mkvextract_gives_it_back(self):
        self.write_chapters("ogm")
        self.tool("mkvmerge", "-q", "-o", "t.mks", "--chapters", "movie_ogm.txt")
        self.tool("mkvextract", "t.mks", "chapters", "-s", "back.txt")
        back = self.files()["back.txt"].decode()
        self.assertEqual(titles(6), re.findall(r"^CHAPTER\d+NAME=(.*)$", back, re.MULTILINE))
        # Milliseconds hold every 25 fps frame; any other position is half of one off at most.
        for marker, position in zip(MARKERS, self.read_back("ogm", "back.txt"), strict=True):
            if marker % 1200 == 0:
                self.assertEqual(marker, position)
            else:
                self.assertLessEqual(abs(position - marker), 15, marker)

    def test_we_read_metadata_files_as_ffprobe_does(self):
        head = ";FFMETADATA1\n[CHAPTER]\n"
        rows = [
            ("time bases, rounded to the nearest unit",
             head + "TIMEBASE=1/1000\nSTART=33\nEND=34\n[CHAPTER]\nSTART=16667\nEND=16667\n"
             "[CHAPTER]\nTIMEBASE=1/60000\nSTART=3\nEND=3\n"
             "[CHAPTER]\nTIMEBASE=1001/30000\nSTART=17982\nEND=17982\n"),
            ("comments and empty lines among the timing lines, blanks after =",
             head + ";x\n\n#y\nTIMEBASE= 1/30000\n\nSTART= 7\nEND=9 \n"),
            ("CR LF lines", (head + "TIMEBASE=1/30000\nSTART=5\nEND=6\ntitle=a\n[CHAPTER]\n"
                             "TIMEBASE=1/30000\nSTART=6\nEND=6\n").replace("\n", "\r\n")),
            ("sections: a prefix, case-sensitive",
             head + "START=30000\nEND=30000\n[chapter]\nSTART=0\nEND=0\n"
             "[CHAPTER]x\nSTART=60000\nEND=60000\n"),
            ("a continued value hides a section",
             head + "START=30000\nEND=30000\ntitle=a\\\n[CHAPTER]\nSTART=0\nEND=0\n"),
            ("an escaped backslash continues the value too",
             head + "START=30000\nEND=30000\ntitle=a\\\\\n[CHAPTER]\nSTART=0\nEND=0\n"),
            ("a backslash before CR LF escapes the CR alone",
             head + "START=30000\nEND=30000\ntitle=a\\\r\n[CHAPTER]\nSTART=0\nEND=0\n"),
            ("a timing line is cut after 255 bytes",
             head + "TIMEBASE=1/30000\nSTART=" + "0" * 249 + "7\nEND=7\n"),
        ]
        for what, text in rows:
            with self.subTest(what):
                self.clear()
                self.write("list.ffmeta", text.encode())
                starts = [units(chapter, "start") for chapter in self.probe_chapters("list.ffmeta")]
                self.assertEqual(starts, self.read_back("ffmetadata", "list.ffmeta",
                                                        "title=" in text))

    def test_we_refuse_what_ffprobe_misreads_or_refuses(self):
        head = ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/30000\n"
        bad_line = ("' ist keine g\u00fcltige Zeile dieser Kapitelliste; eine Zeile sieht so aus: "
                    "TIMEBASE=1/1000, START=0, END=60000")
        rows = [
            ("no END: ffmpeg takes the title's line for it", head + "START=0\ntitle=a\n",
             "Zeile 5: 'title=a" + bad_line),
            ("no START", head + "END=5\n", "Zeile 4: 'END=5" + bad_line),
            ("END before START", head + "START=10\nEND=9\n",
             "'END=9' liegt vor 'START=10': das Kapitel endet vor seinem Anfang"),
            ("an empty line after the section in a CR LF file",
             ";FFMETADATA1\r\n[CHAPTER]\r\n\r\nTIMEBASE=1/30000\r\nSTART=0\r\nEND=0\r\n",
             "Zeile 3: '" + bad_line),
        ]
        for what, text, message in rows:
            with self.subTest(what):
                self.clear()
                self.write("list.ffmeta", text.encode())
                probe = subprocess.run([self.require_tool("ffprobe"), "-v", "error",
                                        "-show_chapters", "list.ffmeta"], cwd=self.dir,
                                       capture_output=True, timeout=HANG, check=False)
                self.assertNotEqual(b"", probe.stderr)
                self.assert_run(self.run_chapmark("-r", "-f", "ffmetadata", "list.ffmeta"),
                                stdout=NO_OUTPUT_FILE, status=1,
                                error=("EConvertError", words(message + ".")))
