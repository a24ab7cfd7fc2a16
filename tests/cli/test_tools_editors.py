"""Editors' markers along the user's paths: a Resolve EDL an hour into its 23.976 fps timeline
to YouTube and, through ffmpeg and our metadata file, into an MKV whose chapters ffprobe shows
at our times and titles; a Premiere marker list to ffmetadata and to podcast chapters; a YouTube
description back to Resolve markers; and the options these paths need, refused clearly where
they are missing."""

import json
import os
import subprocess
from fractions import Fraction

from harness import HANG, CliTestCase, console_line, message, program_path, words
import test_tools_ffmpeg_mkvmerge as ffmpeg_tests

# Resolve's export of a 23.976 fps timeline that starts at 01:00:00:00: a marker with a note and
# a "|" in its name, one of another colour with a length.
EDL = (b"TITLE: Timeline 1\r\nFCM: NON-DROP FRAME\r\n\r\n"
       b"001  001      V     C        01:00:00:00 01:00:00:01 01:00:00:00 01:00:00:01  \r\n"
       b" |C:ResolveColorBlue |M:Intro |D:1\r\n\r\n"
       b"002  001      V     C        01:00:10:12 01:00:10:13 01:00:10:12 01:00:10:13  \r\n"
       b"check this |C:ResolveColorBlue |M:Q | A |D:1\r\n\r\n"
       b"003  001      V     C        01:01:00:00 01:01:02:00 01:01:00:00 01:01:02:00  \r\n"
       b" |C:ResolveColorRed |M:Outro |D:48\r\n")

# The frames of the markers, counted from the timeline's start, each 1001/24000 s long.
FRAMES = [0, 252, 1440]
TITLES = ["Intro", "Q | A", "Outro"]


def premiere_list(rows):
    """A Premiere marker list of `rows` (text lines without their ends) as Premiere writes it:
    UTF-16 little-endian after its mark, CR LF, an English header."""
    lines = ["Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\t", *rows]
    return b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le")


def hour_note(path):
    """The note of a list at `path`, as a message names it, whose markers all lie an hour in."""
    return console_line(message("'") + path + message(
        "': jeder Marker liegt bei 01:00:00:00 oder sp\u00e4ter, wo eine Zeitleiste beginnt, "
        "wenn man nichts anderes einstellt; die Option --timeline-start=01:00:00:00 zieht das "
        "ab."))


class EditorsTest(CliTestCase):
    def test_a_resolve_edl_an_hour_in_at_23976_becomes_youtube_chapters(self):
        self.write("t.edl", EDL)
        self.assert_run(self.run_chapmark("--to=youtube", "--fps=23.976",
                                          "--timeline-start=01:00:00:00", "-d", "90", "t.edl"))
        # Each start rounded up to its second: 10.5105 s, 60.06 s.
        self.assertEqual(b"0:00 Intro\n0:11 Q | A\n1:01 Outro\n", self.files()["t_youtube.txt"])

    def test_without_a_timeline_start_the_hour_is_kept_and_named(self):
        self.write("t.edl", EDL)
        self.assert_run(self.run_chapmark("--to=ffmetadata", "--fps=23.976", "t.edl"),
                        stdout=hour_note(program_path(os.path.join(self.dir, "t.edl"))))
        # 86400 frames of 1001/24000 s: an hour of time code, 3603.6 s.
        self.assertIn(b"START=108108000\n", self.files()["t_ffmetadata.ffmeta"])

    def test_colour_keeps_the_markers_of_one_colour_in_any_case(self):
        self.write("t.edl", EDL)
        self.assert_run(self.run_chapmark("--to=ogm", "--fps=24", "--colour=bLUE",
                                          "--timeline-start=01:00:00:00", "-o", "-", "t.edl"),
                        stdout=b"\xef\xbb\xbfCHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n"
                               b"CHAPTER02=00:00:10.500\nCHAPTER02NAME=Q | A\n")

    def test_a_youtube_description_becomes_resolve_markers(self):
        self.write("yt.txt", b"Our film\n\n0:00 Intro\n0:10 Q | A\n1:00:00 Late one\n")
        self.assert_run(self.run_chapmark("--to=resolve", "--fps=25", "yt.txt"))
        self.assertEqual(
            b"TITLE: chapmark\nFCM: NON-DROP FRAME\n\n"
            b"001  001      V     C        00:00:00:00 00:00:00:01 00:00:00:00 00:00:00:01  \n"
            b" |C:ResolveColorBlue |M:Intro |D:1\n\n"
            b"002  001      V     C        00:00:10:00 00:00:10:01 00:00:10:00 00:00:10:01  \n"
            b" |C:ResolveColorBlue |M:Q   A |D:1\n\n"
            b"003  001      V     C        01:00:00:00 01:00:00:01 01:00:00:00 01:00:00:01  \n"
            b" |C:ResolveColorBlue |M:Late one |D:1\n",
            self.files()["yt_resolve.edl"])

    def test_a_premiere_list_in_drop_frame_becomes_ffmetadata(self):
        self.write("m.csv", premiere_list([
            "Intro\t\t01;00;00;00\t01;00;00;00\t00;00;00;00\tComment\t",
            "Gr\u00f6\u00dfe\tsee notes\t01;00;10;00\t01;00;12;00\t00;00;02;00\tChapter\t"]))
        self.assert_run(self.run_chapmark("--to=ffmetadata", "--fps=29.97",
                                          "--timeline-start=01;00;00;00", "m.csv"))
        # 01;00;10;00 is 300 frames after 01;00;00;00, each 1001/30000 s; the range ends 60 later.
        self.assertEqual(
            ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/30000\nSTART=0\nEND=300300\ntitle=Intro\n"
            "[CHAPTER]\nTIMEBASE=1/30000\nSTART=300300\nEND=360360\n"
            "title=Gr\u00f6\u00dfe\n".encode(),
            self.files()["m_ffmetadata.ffmeta"])

    def test_a_premiere_list_becomes_podcast_chapters_at_its_exact_times(self):
        self.write("m.csv", premiere_list([
            "Intro\t\t01;00;00;00\t01;00;00;00\t00;00;00;00\tComment\t",
            "Gr\u00f6\u00dfe\tsee notes\t01;00;10;00\t01;00;12;00\t00;00;02;00\tChapter\t"]))
        self.assert_run(self.run_chapmark("--to=podcast", "--fps=29.97",
                                          "--timeline-start=01;00;00;00", "m.csv"))
        chapters = json.loads(self.files()["m_podcast.json"], parse_float=Fraction,
                              parse_int=Fraction)["chapters"]
        # 300 and 360 frames of 1001/30000 s: 10.01 s and 12.012 s, in decimals that are exact.
        self.assertEqual([{"startTime": 0, "title": "Intro"},
                          {"startTime": Fraction(300300, 30000), "title": "Gr\u00f6\u00dfe",
                           "endTime": Fraction(360360, 30000)}], chapters)

    def test_the_options_these_formats_need_are_clear_errors(self):
        self.write("t.edl", EDL)
        self.write("yt.txt", b"0:00 Intro\n")
        for args, text in [
                (["--to=youtube", "t.edl"],
                 "Das Format resolve z\u00e4hlt Bilder, nennt aber ihre Rate nicht; die Option "
                 "--fps nennt sie (etwa --fps=25 oder --fps=23.976)."),
                (["--to=resolve", "yt.txt"],
                 "Das Format resolve z\u00e4hlt Bilder, nennt aber ihre Rate nicht; die Option "
                 "--fps nennt sie (etwa --fps=25 oder --fps=23.976)."),
                (["--to=dvdlab", "--fps=23.976", "t.edl"],
                 "Das Format dvdlab kennt nur 25 und 29.97 Bilder je Sekunde (--fps=25, "
                 "--fps=29.97 oder -n)."),
                (["--to=youtube", "--fps=23.976", "--timeline-start=01:00:30:00", "t.edl"],
                 "Kapitel 1 liegt vor dem Anfang der Zeitleiste (Option --timeline-start)."),
                (["--to=youtube", "--fps=23.98", "t.edl"],
                 "'23.98' ist keine bekannte Bildrate; bekannt sind: 24, 25, 30, 50, 60, 23.976 "
                 "(24000/1001), 29.97 (30000/1001), 59.94 (60000/1001)."),
                (["--to=youtube", "--fps=24", "--colour=navy", "t.edl"],
                 "'navy' ist keine Markerfarbe; bekannt sind Resolves Farben Blue, Cyan, Green, "
                 "Yellow, Red, Pink, Purple, Fuchsia, Rose, Sky, Lavender, Mint, Lemon, Sand, "
                 "Cocoa, Cream und #RRGGBB."),
                (["--to=ffmetadata", "--colour=Blue", "yt.txt"],
                 "Das Format youtube hat keine Markerfarben; die Option --colour w\u00e4hlt nur "
                 "unter Markern mit Farben."),
                (["-n", "--fps=25", "--to=youtube", "t.edl"],
                 "Die Option -n sagt --fps=29.97, --fps nennt 25."),
                (["--to=premiere", "yt.txt"],
                 "Das Kapitelformat premiere kann nur gelesen, nicht geschrieben werden.")]:
            with self.subTest(args=args):
                self.assert_run(self.run_chapmark(*args), status=1,
                                error=("EConvertError", words(text)))
        self.assertEqual({"t.edl", "yt.txt"}, set(self.files()))


class EditorsToolsTest(CliTestCase):
    def tool(self, name, *args):
        """The output of the real tool `name` run in the test directory; it must succeed."""
        completed = subprocess.run([self.require_tool(name), *args], cwd=self.dir,
                                   capture_output=True, timeout=HANG, check=False)
        self.assertEqual(0, completed.returncode, completed.stderr[-2000:])
        return completed.stdout

    def test_ffprobe_shows_our_times_and_titles_of_a_resolve_edl(self):
        self.write("t.edl", EDL)
        self.assert_run(self.run_chapmark("--to=ffmetadata", "--fps=23.976",
                                          "--timeline-start=01:00:00:00", "-o", "t.ffmeta",
                                          "t.edl"))
        self.tool("ffmpeg", "-v", "error", *ffmpeg_tests.VIDEO_INPUT, "-i", "t.ffmeta", "-map",
                  "0", "-map_chapters", "1", "-c:v", "ffv1", "t.mkv")
        chapters = json.loads(self.tool("ffprobe", "-v", "warning", "-show_chapters", "-of",
                                        "json", "t.mkv"))["chapters"]
        self.assertEqual(TITLES, [chapter["tags"]["title"] for chapter in chapters])
        for chapter, frame in zip(chapters, FRAMES):
            numerator, denominator = map(int, chapter["time_base"].split("/"))
            self.assertEqual(Fraction(frame * 1001, 24000),
                             Fraction(int(chapter["start"]) * numerator, denominator))
        # The red marker's length is its end: 48 frames.
        last = chapters[-1]
        numerator, denominator = map(int, last["time_base"].split("/"))
        self.assertEqual(Fraction((1440 + 48) * 1001, 24000),
                         Fraction(int(last["end"]) * numerator, denominator))
