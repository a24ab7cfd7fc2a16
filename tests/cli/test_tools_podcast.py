"""Podcasting 2.0 JSON chapters as podcast tools read them: jq and node's JSON.parse find our
times and titles in what chapmark writes, and what it writes reads back as the same chapters; a
podcast's own file, recognised by its content, becomes a YouTube description."""

import json
import math
from fractions import Fraction

from harness import words
from test_tools_webvtt_matroska import ToolTestCase

# Chapters of ffmpeg's metadata file, each in a time base of its own: whole milliseconds, frames
# at 24000/1001 and at 75 a second (no finite decimal), the end of the film in nanoseconds. The
# titles hold every byte JSON escapes, UTF-8 beyond the BMP, and none.
CHAPTERS = [
    (Fraction(0), Fraction(12500, 1000), "Intro \"quoted\" \\ back"),
    (Fraction(1001 * 300, 24000), None, "Gr\u00f6\u00dfe \u2014 \U0001f3ac"),
    (Fraction(4567, 75), Fraction(4600, 75), "tab\there"),
    (Fraction(90040, 1000), None, ""),
]
FILM_END = Fraction(3600_000_000_001, 10**9)


def metadata_escaped(title):
    return "".join("\\" + c if c in "=;#\\\n" else c for c in title)


def stop_of(index):
    """Where the chapter at `index` ends: its own end, else where the next starts, else at the
    film's end, as ffmpeg's END gives it."""
    end = CHAPTERS[index][1]
    if end is not None:
        return end
    return CHAPTERS[index + 1][0] if index + 1 < len(CHAPTERS) else FILM_END


def source():
    """The chapters above as ffmpeg's metadata file."""
    lines = [";FFMETADATA1"]
    for index, (start, _, title) in enumerate(CHAPTERS):
        stop = stop_of(index)
        base = math.lcm(start.denominator, stop.denominator)
        lines += ["[CHAPTER]", f"TIMEBASE=1/{base}", f"START={start * base}",
                  f"END={stop * base}", f"title={metadata_escaped(title)}"]
    return ("\n".join(lines) + "\n").encode()


# jq and node each print [version, [[startTime, title, endTime or null], ...]] as JSON.
JQ_FILTER = "[.version, [.chapters[] | [.startTime, .title, .endTime]]]"
NODE_SCRIPT = (
    "const c = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));"
    "console.log(JSON.stringify([c.version,"
    " c.chapters.map(x => [x.startTime, x.title, x.endTime === undefined ? null : x.endTime])]));")


class PodcastToolsTest(ToolTestCase):
    def write_podcast(self):
        """The podcast chapters chapmark makes of the source, through ffmpeg's metadata file read
        as written (every chapter with an end), by the output's name."""
        self.write("source.ffmeta", source())
        self.assert_run(self.run_chapmark("--from=ffmetadata", "--to=podcast", "source.ffmeta"))
        return "source_podcast.json"

    def assert_found(self, printed):
        version, chapters = json.loads(printed)
        self.assertEqual("1.2.0", version)
        self.assertEqual(len(CHAPTERS), len(chapters))
        for index, ((start, _, title), (got_start, got_title, got_end)) in enumerate(
                zip(CHAPTERS, chapters)):
            with self.subTest(chapter=index + 1):
                self.assertTrue(math.isclose(got_start, start, abs_tol=1e-9), (got_start, start))
                self.assertTrue(math.isclose(got_end, stop_of(index), abs_tol=1e-9),
                                (got_end, stop_of(index)))
                self.assertEqual(title or f"Chapter {index + 1:02d}", got_title)

    def test_jq_finds_our_times_and_titles(self):
        listed = self.write_podcast()
        self.assert_found(self.tool(self.require_tool("jq"), "-c", JQ_FILTER, listed))

    def test_node_json_parse_finds_our_times_and_titles(self):
        listed = self.write_podcast()
        self.assert_found(self.tool(self.require_tool("node"), "-e", NODE_SCRIPT, listed))

    def test_what_we_write_reads_back_as_the_same_chapters(self):
        listed = self.write_podcast()
        self.assert_run(self.run_chapmark("--from=ffmetadata", "--to=ffmetadata", "-o",
                                          "direct.ffmeta", "source.ffmeta"))
        self.assert_run(self.run_chapmark("--to=ffmetadata", "-o", "through.ffmeta", listed))
        files = self.files()
        self.assertEqual(files["direct.ffmeta"], files["through.ffmeta"])

    def test_a_podcasts_file_becomes_a_youtube_description(self):
        self.write("episode.json", json.dumps({
            "version": "1.2.0", "author": "Host", "podcastName": "Show",
            "chapters": [
                {"startTime": 0, "title": "Intro", "img": "https://example.com/a.jpg"},
                {"startTime": 65.5, "title": "Caf\u00e9 \u2014 \"Kuchen\"", "toc": False,
                 "url": "https://example.com"},
                {"startTime": 3.6e3, "endTime": 3.7e3, "title": "Ende",
                 "location": {"name": "Park", "geo": "geo:30.2,-97.7"}},
            ]}, indent=2).encode())
        run = self.run_chapmark("--to=youtube", "-o", "-", "episode.json")
        self.assertEqual(0, run.status, run.stderr)
        self.assertEqual("0:00 Intro\n1:06 Caf\u00e9 \u2014 \"Kuchen\"\n1:00:00 Ende\n".encode(),
                         run.stdout)

    def test_json_that_goes_wrong_is_refused_naming_its_line_and_byte(self):
        self.write("episode.json", b'{"chapters": [\n  {"startTime": 0},\n  {"startTime": 1,}\n]}')
        run = self.run_chapmark("--to=youtube", "episode.json")
        self.assert_run(run, status=1, error=(
            "EConvertError",
            words("Die JSON-Datei ist in Zeile 3, Byte 54, nicht lesbar: '1,}'.")))
