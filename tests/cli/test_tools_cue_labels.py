"""Audacity's labels to a CUE sheet and to an MP3's chapters, as the real tools read them:
mkvmerge and mkvextract take our sheet's tracks as chapters at our positions and titles, libcue's
cuebreakpoints and cueprint agree, and ffprobe finds the chapters ffmpeg wrote into an MP3 from
our ffmetadata file."""

import json
from fractions import Fraction

from harness import words
from test_tools_webvtt_matroska import ToolTestCase

# Labels as Audacity exports them, with the traps of real files: a comma as the decimal sign of
# an older release in a German locale, a spectral selection's "\" line, a point label and region
# labels, a tab and UTF-8 in a title, a quote that a sheet cannot hold.
LABELS = ("0.000000\t0.000000\tIntro\n"
          "12,345678\t20,000000\tGr\u00f6\u00dfe & Q=A #2; done\n"
          "\\\t100.000000\t8000.000000\n"
          "40.493333\t40.493333\tTab\there\n"
          "61.000000\t75.500000\tThe \"end\"\n").encode()

# The starts of the labels in seconds, exactly, and the CD frames of the sheet, rounded to the
# nearest; the titles as the sheet holds them.
STARTS = [Fraction(0), Fraction("12.345678"), Fraction("40.493333"), Fraction(61)]
FRAMES = [round(start * 75) for start in STARTS]
TITLES = ["Intro", "Gr\u00f6\u00dfe & Q=A #2; done", "Tab\there", "The 'end'"]

SHEET = ("\ufeffFILE \"labels.wav\" WAVE\n" + "".join(
    f"  TRACK {number:02d} AUDIO\n    TITLE \"{title}\"\n"
    f"    INDEX 01 {frames // 75 // 60:02d}:{frames // 75 % 60:02d}:{frames % 75:02d}\n"
    for number, (title, frames) in enumerate(zip(TITLES, FRAMES), start=1))).encode()


def milliseconds(frames):
    """The milliseconds mkvextract writes of a start of `frames` CD frames: cut, not rounded."""
    return frames * 1000 // 75


def label_seconds(frames):
    """A start of `frames` CD frames as a label's seconds, six decimals rounded half up."""
    microseconds = (frames * 2000000 + 75) // 150
    return f"{microseconds // 1000000}.{microseconds % 1000000:06d}"


class CueLabelsToolsTest(ToolTestCase):
    def sheet(self, *options):
        """The CUE sheet chapmark makes of the labels, by its name."""
        self.write("labels.txt", LABELS)
        self.assert_run(self.run_chapmark("--to=cue", *options, "labels.txt"))
        return "labels_cue.cue"

    def test_labels_become_a_sheet_of_their_starts_to_the_nearest_frame(self):
        sheet = self.sheet()
        self.assertEqual(SHEET, self.files()[sheet])

    def test_mkvmerge_takes_our_tracks_as_chapters(self):
        mkvmerge, mkvextract = self.require_tool("mkvmerge"), self.require_tool("mkvextract")
        sheet = self.sheet()
        self.tool(mkvmerge, "-q", "-o", "cue.mks", "--cue-chapter-name-format", "%t",
                  "--chapters", sheet)
        self.tool(mkvextract, "cue.mks", "chapters", "-s", "back.txt")
        expected = "".join(
            f"CHAPTER{number:02d}={ms // 3600000:02d}:{ms // 60000 % 60:02d}:"
            f"{ms // 1000 % 60:02d}.{ms % 1000:03d}\nCHAPTER{number:02d}NAME={title}\n"
            for number, (ms, title) in enumerate(
                zip(map(milliseconds, FRAMES), TITLES), start=1))
        self.assertEqual(expected, self.files()["back.txt"].decode("utf-8-sig"))

    def test_libcue_finds_our_breakpoints_and_titles(self):
        cuebreakpoints, cueprint = (self.require_tool("cuebreakpoints"),
                                    self.require_tool("cueprint"))
        sheet = self.sheet()
        # The start of every track but the first, "M:SS.FF".
        self.assertEqual(
            "".join(f"{frames // 75 // 60}:{frames // 75 % 60:02d}.{frames % 75:02d}\n"
                    for frames in FRAMES[1:]),
            self.tool(cuebreakpoints, sheet))
        self.assertEqual("".join(f"{number}|{title}\n" for number, title in
                                 enumerate(TITLES, start=1)),
                         self.tool(cueprint, "-d", "", "-t", "%n|%t\\n", sheet))

    def test_the_sheet_names_the_media_the_user_names(self):
        sheet = self.sheet("--media=Episode 12.mp3")
        self.assertEqual(SHEET.replace(b"\"labels.wav\" WAVE", b"\"Episode 12.mp3\" MP3"),
                         self.files()[sheet])

    def test_a_sheet_made_from_a_sheet_keeps_its_media_unless_told_otherwise(self):
        self.write("mix.cue", SHEET.replace(b"labels.wav", b"DJ Mix.flac"))
        self.assert_run(self.run_chapmark("--to=cue", "-o", "same.cue", "mix.cue"))
        self.assert_run(self.run_chapmark("--to=cue", "--media=other.mp3", "-o", "other.cue",
                                          "mix.cue"))
        self.assertEqual(SHEET.replace(b"labels.wav", b"DJ Mix.flac"), self.files()["same.cue"])
        self.assertEqual(SHEET.replace(b"\"labels.wav\" WAVE", b"\"other.mp3\" MP3"),
                         self.files()["other.cue"])

    def test_a_sheet_from_standard_input_to_standard_output_needs_the_media_named(self):
        self.assert_run(self.run_chapmark("--from=audacity", "--to=cue", "-o", "-", "-",
                                          stdin=LABELS),
                        status=1,
                        error=("EConvertError", words("Eine CUE-Liste nennt ihre Mediendatei; die "
                                                      "Option --media nennt sie.")))
        run = self.run_chapmark("--from=audacity", "--to=cue", "--media=a.wav", "-o", "-", "-",
                                stdin=LABELS)
        self.assert_run(run, stdout=SHEET.replace(b"labels.wav", b"a.wav"))

    def test_the_sheet_reads_back_as_the_labels_starts_and_titles(self):
        sheet = self.sheet()
        self.assert_run(self.run_chapmark("--to=audacity", "-o", "back.txt", sheet))
        self.assertEqual(
            "".join(f"{label_seconds(frames)}\t{label_seconds(frames)}\t{title}\n"
                    for frames, title in zip(FRAMES, TITLES)),
            self.files()["back.txt"].decode())

    def test_ffprobe_finds_the_labels_as_chapters_of_an_mp3(self):
        ffmpeg, ffprobe = self.require_tool("ffmpeg"), self.require_tool("ffprobe")
        self.write("labels.txt", LABELS)
        self.assert_run(self.run_chapmark("--to=ffmetadata", "labels.txt"))
        self.tool(ffmpeg, "-v", "error", "-f", "lavfi", "-t", "80", "-i",
                  "anullsrc=r=44100:cl=mono", "-i", "labels_ffmetadata.ffmeta", "-map", "0",
                  "-map_chapters", "1", "-id3v2_version", "3", "-c:a", "libmp3lame", "o.mp3")
        chapters = json.loads(self.tool(ffprobe, "-v", "error", "-show_chapters", "-of", "json",
                                        "o.mp3"))["chapters"]
        # ID3 counts milliseconds; a point label ends where the next label begins.
        ends = [STARTS[1], Fraction(20), STARTS[3], Fraction("75.5")]
        self.assertEqual(
            [(round(start * 1000), round(end * 1000), title)
             for start, end, title in zip(STARTS, ends,
                                          TITLES[:3] + ["The \"end\""])],
            [(int(chapter["start"]), int(chapter["end"]), chapter["tags"]["title"])
             for chapter in chapters])
