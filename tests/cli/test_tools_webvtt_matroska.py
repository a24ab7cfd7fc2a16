"""WebVTT chapter tracks and Matroska chapter XML as the real tools read them: the W3C WebVTT
parser (npm's webvtt-parser, run by node), ffmpeg and ffprobe, mkvmerge and mkvextract.

The parser is found in the folder CHAPMARK_WEBVTT_PARSER names, which holds
node_modules/webvtt-parser (`npm install --prefix <folder> webvtt-parser@2.2.0`).
"""

import os
import re
import subprocess
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from harness import NO_OUTPUT_FILE, TITLES_DROPPED, CliTestCase, words

VTTCHECK = Path(__file__).resolve().with_name("vttcheck.js")

# Writes the cues of a WebVTT file (argument 1) back as the parser's own serializer writes them
# (argument 2): hours without a leading zero, and an empty line for a cue without a name.
SERIALIZE = (
    "const { WebVTTParser, WebVTTSerializer } = require('webvtt-parser');"
    "const fs = require('fs');"
    "const tree = new WebVTTParser().parse(fs.readFileSync(process.argv[1], 'utf8'), 'chapters');"
    "fs.writeFileSync(process.argv[2], new WebVTTSerializer().serialize(tree.cues));")

# How long one run of a tool may take before it counts as hanging; each takes well under a second.
TOOL_HANG = 60

# Projects and the film lengths given with -d, the options that go with them and the film's
# length in units. NTSC frames are 1001 units, PAL frames 1200; the odd positions are no frame,
# nor whole milliseconds, and lie at least a millisecond apart.
NTSC_FRAMES = [37 * 1001 * k for k in range(120)]
TRACKS = [
    ("25 fps", [0, 1200, 300000, 1200000, 108000000], ["-d", "01:00:10:00"], 108300000),
    ("NTSC, 120 chapters", NTSC_FRAMES, ["-n", "-d", "01:00:00:00"], 108108000),
    ("odd units up to the last millisecond", [1, 29, 61, 1234567, 2147483616],
     ["-d", "19:53:02.788"], 2147483640),
    ("one chapter of a millisecond", [0], ["-d", "00:00:00.001"], 30),
    ("no chapter", [], ["-d", "00:00:10.000"], 300000),
]
# Positions in the project's order: Matroska keeps it, from the first unit to the last.
ATOMS = [
    ("25 fps", [0, 1200, 300000, 1200000, 108000000]),
    ("NTSC, 120 chapters", NTSC_FRAMES),
    ("odd units, out of order, up to the last", [1200000, 0, 1001, 2147483647, 1, 7, 29, 31, 30]),
]


def project(positions):
    """A project whose ruler holds `positions`, eight to a marker key."""
    keys = b"".join(b"MarkerPosition%d=%s \r\n" % (n // 8, " ".join(
        str(p) for p in positions[n:n + 8]).encode()) for n in range(0, len(positions), 8))
    return b"[Ruler]\r\n" + keys + b"MarkerNo=%d\r\n" % len(positions)


def markers(project_bytes):
    """The positions of the marker keys of a project, in the order of the keys."""
    keys = dict(re.findall(rb"MarkerPosition(\d+)=([^\r\n]*)", project_bytes))
    return [int(p) for key in sorted(keys, key=int) for p in keys[key].split()]


def milliseconds(position):
    """A position in whole milliseconds, rounded half up."""
    return (position + 15) // 30


def nanoseconds(position):
    """A position in whole nanoseconds, rounded to the nearest."""
    return (100000 * position + 1) // 3


def clock(count, per_second, digits):
    """`count` parts of a second, `per_second` to a second, as "HH:MM:SS." and the parts."""
    seconds, part = divmod(count, per_second)
    return "%02d:%02d:%02d.%0*d" % (seconds // 3600, seconds // 60 % 60, seconds % 60, digits,
                                    part)


def title(number):
    return "Chapter %02d" % number


def expected_cues(positions, duration):
    """The cues of a track of `positions`: start and end in milliseconds, and the title."""
    ends = positions[1:] + [duration]
    return [(milliseconds(start), milliseconds(end), title(number))
            for number, (start, end) in enumerate(zip(positions, ends), start=1)]


class ToolTestCase(CliTestCase):
    def tool(self, *command, env=None):
        """Runs a real tool in the test directory; it must succeed. Returns its standard output
        as text."""
        completed = subprocess.run(command, cwd=self.dir, capture_output=True, timeout=TOOL_HANG,
                                   env=None if env is None else {**os.environ, **env},
                                   check=False)
        self.assertEqual(0, completed.returncode, f"{command!r}: {completed.stderr!r}")
        return completed.stdout.decode()

    def node_with_parser(self):
        """node, and the environment in which it finds webvtt-parser."""
        node = self.require_tool("node")
        folder = os.environ.get("CHAPMARK_WEBVTT_PARSER")
        if not folder:
            self.lack_real_tool("CHAPMARK_WEBVTT_PARSER names no folder holding webvtt-parser")
        modules = Path(folder, "node_modules")
        self.assertTrue((modules / "webvtt-parser").is_dir(),
                        f"CHAPMARK_WEBVTT_PARSER: {modules} holds no webvtt-parser")
        return node, {"NODE_PATH": str(modules.resolve())}

    def chapters_of(self, positions, *options, name="movie"):
        """The chapter list chapmark makes of a project of `positions`, by its file name."""
        self.write(f"{name}.wbp", project(positions))
        before = self.files()
        run = self.run_chapmark(*options, f"{name}.wbp")
        self.assert_run(run)
        created = set(self.files()) - set(before)
        self.assertEqual(1, len(created), created)
        return created.pop()


class WebvttToolsTest(ToolTestCase):
    def test_the_w3c_parser_finds_our_cues_and_no_error(self):
        node, env = self.node_with_parser()
        for name, positions, options, duration in TRACKS:
            with self.subTest(name):
                self.clear()
                track = self.chapters_of(positions, "-f", "webvtt", *options)
                self.assertEqual("movie_webvtt.vtt", track)
                report = self.tool(node, str(VTTCHECK), track, env=env).splitlines()
                self.assertEqual(f"cues={len(positions)} errors=0", report[-1], report)
                cues = [re.fullmatch(r'cue id="" start=([\d.]+) end=([\d.]+) text=(".*")', line)
                        for line in report[:-1]]
                self.assertTrue(all(cues), report)
                self.assertEqual(expected_cues(positions, duration),
                                 [(round(float(cue[1]) * 1000), round(float(cue[2]) * 1000),
                                   cue[3].strip('"')) for cue in cues])

    def test_ffprobe_reads_our_cues_at_our_times(self):
        ffprobe = self.require_tool("ffprobe")
        for name, positions, options, duration in TRACKS:
            with self.subTest(name):
                self.clear()
                track = self.chapters_of(positions, "-f", "webvtt", *options)
                packets = self.tool(ffprobe, "-v", "error", "-show_packets", "-of", "compact=p=0",
                                    "-show_entries", "packet=pts_time,duration_time", track)
                times = [tuple(round(float(value) * 1000) for value in
                               re.fullmatch(r"pts_time=([\d.]+)\|duration_time=([\d.]+)",
                                            line).groups())
                         for line in packets.splitlines()]
                self.assertEqual([(start, end - start) for start, end, _ in
                                  expected_cues(positions, duration)], times)

    def test_what_the_tools_write_back_reads_as_our_milliseconds(self):
        ffmpeg = self.require_tool("ffmpeg")
        node, env = self.node_with_parser()
        # ffmpeg leaves out hours below one; the parser's serializer writes one digit for them.
        rewrites = [
            ("ffmpeg", lambda track, back: self.tool(ffmpeg, "-v", "error", "-i", track, "-f",
                                                     "webvtt", back)),
            ("webvtt-parser", lambda track, back: self.tool(node, "-e", SERIALIZE, track, back,
                                                            env=env)),
        ]
        for name, positions, options, _ in TRACKS:
            for tool, rewrite in rewrites:
                with self.subTest(name, tool=tool):
                    self.clear()
                    rewrite(self.chapters_of(positions, "-f", "webvtt", *options), "back.vtt")
                    before = self.files()
                    run = self.run_chapmark("-r", "-f", "webvtt", "back.vtt")
                    # The cues' titles have no place in the project, which says so.
                    self.assert_run(run, stdout=NO_OUTPUT_FILE +
                                    (TITLES_DROPPED if positions else b""))
                    created = self.files()
                    self.assertEqual({"back_webvtt.wbp"}, set(created) - set(before))
                    self.assertEqual([30 * milliseconds(p) for p in positions],
                                     markers(created["back_webvtt.wbp"]))

    def test_nothing_is_made_of_what_no_track_can_hold(self):
        rows = [
            ("no film length", [0, 300000], [],
             "Das Kapitelformat webvtt braucht die Filml\u00e4nge (Option -d) als Ende des "
             "letzten Kapitels."),
            ("chapter 2 within a millisecond", [0, 30, 44], ["-d", "00:00:01.000"],
             "Kapitel 2 endet auf ganze Millisekunden gerundet nicht nach seinem Anfang; das "
             "Kapitelformat webvtt kennt keine leeren Kapitel."),
        ]
        for name, positions, options, message in rows:
            with self.subTest(name):
                self.clear()
                self.write("movie.wbp", project(positions))
                before = self.files()
                run = self.run_chapmark("-f", "webvtt", *options, "movie.wbp")
                self.assert_run(run, status=1, error=("EConvertError", words(message)))
                self.assert_files(before, {})


class MatroskaToolsTest(ToolTestCase):
    def test_mkvmerge_takes_our_chapters_and_mkvextract_gives_our_times_back(self):
        mkvmerge = self.require_tool("mkvmerge")
        mkvextract = self.require_tool("mkvextract")
        for name, positions in ATOMS:
            with self.subTest(name):
                self.clear()
                chapters = self.chapters_of(positions, "-f", "matroska")
                self.assertEqual("movie_matroska.xml", chapters)
                self.assertEqual("", self.tool(mkvmerge, "-q", "-o", "t.mks", "--chapters",
                                               chapters))
                self.tool(mkvextract, "t.mks", "chapters", "back.xml")
                self.tool(mkvextract, "t.mks", "chapters", "-s", "back.txt")
                ours = [(clock(nanoseconds(p), 10**9, 9), title(number))
                        for number, p in enumerate(positions, start=1)]
                atoms = ElementTree.parse(self.dir / "back.xml").getroot().iter("ChapterAtom")
                self.assertEqual([(*atom, "und") for atom in ours],
                                 [(atom.findtext("ChapterTimeStart"),
                                   atom.findtext("ChapterDisplay/ChapterString"),
                                   atom.findtext("ChapterDisplay/ChapterLanguage"))
                                  for atom in atoms])
                # The simple list is sorted by start, its times cut to whole milliseconds.
                simple = re.findall(r"CHAPTER\d+=(.*)\nCHAPTER\d+NAME=(.*)\n",
                                    (self.dir / "back.txt").read_text(encoding="utf-8-sig"))
                self.assertEqual(sorted((clock(nanoseconds(p) // 10**6, 1000, 3), title(number))
                                        for number, p in enumerate(positions, start=1)),
                                 sorted(simple))

    def test_mkvmerge_takes_a_project_without_markers(self):
        mkvmerge = self.require_tool("mkvmerge")
        chapters = self.chapters_of([], "-f", "matroska")
        self.assertEqual("", self.tool(mkvmerge, "-q", "-o", "t.mks", "--chapters", chapters))
        self.assertIn('"chapters": []', self.tool(mkvmerge, "-J", "t.mks"))

    def test_ffprobe_reads_the_starts_of_a_film_muxed_with_our_chapters(self):
        ffmpeg = self.require_tool("ffmpeg")
        ffprobe = self.require_tool("ffprobe")
        mkvmerge = self.require_tool("mkvmerge")
        # ffmpeg keeps only chapters that start after every earlier one: ascending projects.
        for name, positions in ATOMS[:2]:
            with self.subTest(name):
                self.clear()
                self.tool(ffmpeg, "-v", "error", "-f", "lavfi", "-i",
                          "color=c=black:s=16x16:r=25:d=1", "-c:v", "mpeg4", "film.mkv")
                chapters = self.chapters_of(positions, "-f", "matroska")
                self.tool(mkvmerge, "-q", "-o", "t.mkv", "--chapters", chapters, "film.mkv")
                listed = self.tool(ffprobe, "-v", "error", "-show_chapters", "-of",
                                   "compact=p=0", "-show_entries",
                                   "chapter=start:chapter_tags=title", "t.mkv")
                self.assertEqual([f"start={nanoseconds(p)}|tag:title={title(number)}"
                                  for number, p in enumerate(positions, start=1)],
                                 listed.splitlines())

    def test_a_matroska_list_is_not_read(self):
        self.write("chapters.xml", b'<?xml version="1.0" encoding="UTF-8"?>\n<Chapters/>\n')
        before = self.files()
        run = self.run_chapmark("-r", "-f", "matroska", "chapters.xml")
        self.assert_run(run, status=1, error=(
            "EConvertError",
            words("Das Kapitelformat matroska kann nur geschrieben, nicht gelesen werden.")))
        self.assert_files(before, {})
