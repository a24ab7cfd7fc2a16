"""NTSC DVD lists (-n): the frames ffmpeg gives their time codes, drop-frame labels included,
and the way from a project to a list and back."""

import re
import subprocess

from harness import (NO_OUTPUT_FILE, CliTestCase, chapter_lines, dropped_label, label_out_of_range,
                     list_ended_note)

NTSC_FRAME = 1001

# ffmpeg keeps a time code as the frame number of a MOV timecode track, its first data bytes.
FIRST_DATA_WORD = re.compile(rb"^00000000: ([0-9a-f]{4}) ([0-9a-f]{4})", re.MULTILINE)
MARKER_KEY = re.compile(rb"^MarkerPosition\d+=(.*)\r$", re.MULTILINE)


def marker_positions(project):
    """The positions of a project's markers, key after key."""
    return [int(value) for key in MARKER_KEY.findall(project) for value in key.split()]


def project_of(positions):
    return b"[Ruler]\r\nMarkerPosition0=" + b" ".join(b"%d" % p for p in positions) + b"\r\n"


class NtscToolsTest(CliTestCase):
    def ffmpeg_frame(self, time_code):
        """The frame that ffmpeg numbers with `time_code` at 30000/1001 frames a second."""
        ffmpeg = self.require_tool("ffmpeg")
        ffprobe = self.require_tool("ffprobe")
        subprocess.run([ffmpeg, "-v", "error", "-f", "lavfi", "-i",
                        "color=c=black:s=64x64:r=30000/1001:d=0.1", "-timecode", time_code,
                        "-c:v", "mpeg4", "-y", "tc.mov"], cwd=self.dir, check=True,
                       capture_output=True)
        probe = subprocess.run([ffprobe, "-v", "error", "-select_streams", "d", "-show_packets",
                                "-show_data", "tc.mov"], cwd=self.dir, check=True,
                               capture_output=True)
        (self.dir / "tc.mov").unlink()
        word = FIRST_DATA_WORD.search(probe.stdout)
        self.assertIsNotNone(word, probe.stdout)
        return int(word.group(1) + word.group(2), 16)

    def read_back(self, chapters, *options, note=b""):
        """The marker positions of the project that `chapmark -r` makes of `chapters`, of which
        the run says `note`."""
        self.write("chapters.txt", chapters)
        self.assert_run(self.run_chapmark("-r", *options, "chapters.txt"),
                        stdout=NO_OUTPUT_FILE + note)
        project = (self.dir / "chapters_dvdlab.wbp").read_bytes()
        self.clear()
        return marker_positions(project)

    def test_time_codes_name_the_frames_ffmpeg_gives_them(self):
        # Around the dropped labels of a minute and of ten, an hour, the last frame a position
        # holds, and both kinds of the same label.
        time_codes = ["00:00:00;00", "00:00:00;01", "00:00:59;29", "00:01:00;02", "00:09:59;29",
                      "00:10:00;00", "00:10:00;18", "00:59:56;12", "01:00:00;00", "07:21:13;05",
                      "19:53:02;26", "00:10:00:00", "01:00:00:00", "19:51:51:08"]
        frames = [self.ffmpeg_frame(time_code) for time_code in time_codes]
        self.assertEqual([NTSC_FRAME * frame for frame in frames],
                         self.read_back(chapter_lines(*time_codes), "-n"))

    def test_written_time_codes_name_the_frames_of_the_positions(self):
        frames = [0, 1, 29, 30, 1799, 1800, 17982, 107892, 108000, 2145338]
        self.write("movie.wbp", project_of(NTSC_FRAME * frame for frame in frames))
        self.assert_run(self.run_chapmark("-n", "movie.wbp"))
        lines = (self.dir / "movie_chapters.txt").read_bytes().split(b"\r\n")
        self.assertEqual(b"", lines.pop())
        self.assertEqual(frames, [self.ffmpeg_frame(line.decode()) for line in lines])

    def test_round_trip_keeps_ntsc_frames_and_cuts_the_rest_to_them(self):
        frames = [0, 1, 29, 30, 1799, 1800, 17982, 107892, 108000, 2145338]
        positions = [NTSC_FRAME * frame for frame in frames] + [1000, 30029, 2147483647]
        self.write("movie.wbp", project_of(positions))
        self.assert_run(self.run_chapmark("-n", "movie.wbp"))
        self.assertEqual(chapter_lines("00:00:00:00", "00:00:00:01", "00:00:00:29",
                                       "00:00:01:00", "00:00:59:29", "00:01:00:00",
                                       "00:09:59:12", "00:59:56:12", "01:00:00:00",
                                       "19:51:51:08", "00:00:00:00", "00:00:00:29",
                                       "19:51:51:08"),
                         (self.dir / "movie_chapters.txt").read_bytes())
        self.assert_run(self.run_chapmark("-r", "-n", "movie_chapters.txt"),
                        stdout=NO_OUTPUT_FILE)
        self.assertEqual([NTSC_FRAME * frame for frame in frames] +
                         [0, 29 * NTSC_FRAME, 2145338 * NTSC_FRAME],
                         marker_positions((self.dir / "movie_chapters_dvdlab.wbp").read_bytes()))

    def test_labels_no_frame_has_are_refused(self):
        # ffmpeg takes 00:01:00;00 silently as the frame before 00:01:00;02.
        rows = [(b"00:01:00;00", dropped_label), (b"00:01:00;01", dropped_label),
                (b"00:00:00;30", label_out_of_range), (b"00:60:00;00", label_out_of_range)]
        for label, error in rows:
            with self.subTest(label=label):
                self.clear()
                self.write("chapters.txt", chapter_lines("00:00:01;00") + label + b"\r\n")
                before = self.files()
                self.assert_run(self.run_chapmark("-r", "-n", "chapters.txt"),
                                stdout=NO_OUTPUT_FILE, status=1, error=error(label))
                self.assert_files(before, {})

    def test_at_25_frames_a_drop_frame_label_ends_the_list(self):
        chapters = chapter_lines("00:00:01:00", "00:01:00;02", "00:00:02:00")
        note = list_ended_note(self.dir / "chapters.txt", 2, b"00:01:00;02", 1,
                               drop_frame_label=True)
        self.assertEqual([30000], self.read_back(chapters, note=note))
        self.assertEqual([30030, 1800 * NTSC_FRAME, 60060], self.read_back(chapters, "-n"))
