"""A chapter list written as the markers of a copy of its project."""

import os
import stat

from harness import (LAUNCHER, NO_OUTPUT_FILE, OVERFLOW, RANGE_ERROR, CliTestCase,
                     chapter_lines, convert_error, list_ended_note, time_code_of_frame)

PROJECT = (b"; made by hand\r\n[Project]\r\nName=Demo\r\n\r\n"
           b"[Ruler]\r\nZoom = 3\r\nMarkerPosition0=1 \r\nMarkerPosition1=2 \r\n"
           b"MarkerPosition2=3 \r\nMarkerPosition3=4 \r\nMarkerPosition4=5 \r\nMarkerNo=5\r\n\r\n"
           b"[Tracks]\r\nMarkerPosition0=keep\r\nCount=1\r\n")


def codes(count):
    """`count` time codes one second apart, from 00:00:01:00."""
    return [f"00:{(s // 60) % 60:02d}:{s % 60:02d}:00" for s in range(1, count + 1)]


def group(seconds):
    return " ".join(str(30000 * s) for s in seconds).encode() + b" "


class ReverseTest(CliTestCase):
    def convert(self, chapters, project=None, extra=None):
        self.write("chapters.txt", chapters)
        if project is not None:
            self.write("chapters.wbp", project)
        for name, content in (extra or {}).items():
            self.write(name, content)
        before = self.files()
        return before, self.run_chapmark("-r", "chapters.txt")

    def test_without_project_the_output_holds_only_the_markers(self):
        rows = [
            (0, b"[Ruler]\r\nMarkerNo=0\r\n"),
            (3, b"[Ruler]\r\nMarkerNo=3\r\nMarkerPosition0=" + group(range(1, 4)) + b"\r\n"),
            (8, b"[Ruler]\r\nMarkerPosition0=" + group(range(1, 9)) + b"\r\nMarkerNo=8\r\n"),
            (9, b"[Ruler]\r\nMarkerPosition0=" + group(range(1, 9)) + b"\r\nMarkerNo=9\r\n"
                b"MarkerPosition1=" + group([9]) + b"\r\n"),
        ]
        for count, output in rows:
            with self.subTest(count=count):
                self.clear()
                before, run = self.convert(chapter_lines(*codes(count)))
                self.assert_run(run, stdout=NO_OUTPUT_FILE)
                self.assert_files(before, {"chapters_dvdlab.wbp": output})

    def test_copy_gets_new_markers_and_keeps_everything_else(self):
        before, run = self.convert(chapter_lines(*codes(10)), project=PROJECT)
        self.assert_run(run)
        expected = (b"; made by hand\r\n[Project]\r\nName=Demo\r\n\r\n"
                    b"[Ruler]\r\nZoom = 3\r\nMarkerNo=10\r\n"
                    b"MarkerPosition0=" + group(range(1, 9)) + b"\r\n"
                    b"MarkerPosition1=" + group([9, 10]) + b"\r\n\r\n"
                    b"[Tracks]\r\nMarkerPosition0=keep\r\nCount=1\r\n")
        self.assert_files(before, {"chapters_dvdlab.wbp": expected})

    def test_keys_from_256_up_stay(self):
        ruler = b"".join(b"MarkerPosition%d=%d \r\n" % (n, n) for n in range(300))
        before, run = self.convert(chapter_lines("00:00:01:00"), project=b"[Ruler]\r\n" + ruler)
        self.assert_run(run)
        kept = b"".join(b"MarkerPosition%d=%d \r\n" % (n, n) for n in range(256, 300))
        self.assert_files(before, {"chapters_dvdlab.wbp": b"[Ruler]\r\n" + kept +
                                   b"MarkerNo=1\r\nMarkerPosition0=30000 \r\n"})

    def test_the_project_holds_the_chapters_given_whatever_keys_it_had(self):
        # 375 old keys of eight markers each. A list that ends below key 255 leaves the keys
        # from 256 up as they were, where no reader reaches them; a list that reaches key 255
        # takes them all away, or those after its last key would be read back as markers.
        old_keys = [b"MarkerPosition%d=" % k + b"".join(b"%d " % (7 + 8 * k + i) for i in range(8))
                    + b"\r\n" for k in range(375)]
        project = b"[Ruler]\r\n" + b"".join(old_keys) + b"MarkerNo=3000\r\n"
        for count in (100, 2048, 2100):
            with self.subTest(count=count):
                self.clear()
                chapters = b"".join(time_code_of_frame(2 * n) for n in range(count))
                before, run = self.convert(chapters, project=project)
                self.assert_run(run)
                made = self.files()["chapters_dvdlab.wbp"]
                self.assertEqual(count <= 2040, b"".join(old_keys[256:]) in made)
                self.write("made.wbp", made)
                self.assert_run(self.run_chapmark("made.wbp"))
                self.assertEqual(chapters, self.files()["made_chapters.txt"])

    def test_list_ends_at_a_line_without_time_code(self):
        # Where lines follow the line that ends the list, or no time code comes before it, the
        # run names that line; the project is the one described either way.
        rows = [
            ("heading first", b"Chapters\r\n00:00:01:00\r\n", [], (1, b"Chapters")),
            ("empty line in the middle", b"00:00:01:00\r\n\r\n00:00:02:00\r\n", [1], (2, b"")),
            ("three fields", b"00:00:01:00\r\n00:00:02\r\n00:00:03:00\r\n", [1],
             (2, b"00:00:02")),
            ("a lone CR is dropped, byte 26 ends the list",
             b"00:00:01:00\r00:00:02:00\n00:00:03:00\x1a00:00:04:00\n", [1, 3], None),
            ("last line without break", b"00:00:01:00\n00:00:02:00", [1, 2], None),
            ("saved with a UTF-8 byte-order mark", b"\xef\xbb\xbf00:00:01:00\r\n", [1], None),
            ("empty list", b"", [], None),
        ]
        for title, chapters, seconds, ended in rows:
            with self.subTest(title):
                self.clear()
                before, run = self.convert(chapters)
                note = (list_ended_note(self.dir / "chapters.txt", *ended, len(seconds)) if ended
                        else b"")
                self.assert_run(run, stdout=NO_OUTPUT_FILE + note)
                markers = b"MarkerPosition0=" + group(seconds) + b"\r\n" if seconds else b""
                self.assert_files(before, {"chapters_dvdlab.wbp":
                                           b"[Ruler]\r\nMarkerNo=%d\r\n" % len(seconds) +
                                           markers})

    def test_bad_time_code_ends_the_run_and_makes_nothing(self):
        rows = [
            (b"00:00:01:00 Intro\r\n", convert_error(b"00 Intro")),
            (b"00:00:01:00\r\n19:53:02:20\r\n", OVERFLOW),
            (b"00:00:-01:00\r\n", RANGE_ERROR),
        ]
        for chapters, error in rows:
            for project, stdout in ((PROJECT, b""), (None, NO_OUTPUT_FILE)):
                with self.subTest(chapters=chapters, project=project is not None):
                    self.clear()
                    before, run = self.convert(chapters, project=project)
                    self.assert_run(run, stdout=stdout, status=1, error=error)
                    self.assert_files(before, {})

    def test_existing_output_is_never_touched(self):
        taken = {"chapters_dvdlab.wbp": b"[Ruler]\r\nMarkerNo=0\r\n"}
        before, run = self.convert(chapter_lines("00:00:01:00"), project=PROJECT, extra=taken)
        self.assert_run(run)
        self.assertEqual(taken["chapters_dvdlab.wbp"], self.files()["chapters_dvdlab.wbp"])
        self.assertIn(b"MarkerNo=1\r\nMarkerPosition0=30000 \r\n",
                      self.files()["chapters_dvdlab-1.wbp"])
        self.assertEqual(set(before) | {"chapters_dvdlab-1.wbp"}, set(self.files()))

    def test_new_project_may_be_written_by_its_owner_and_by_no_one_more(self):
        # (project's permission bits or None for no project, umask, the new project's bits)
        rows = [
            (0o444, 0o022, 0o644),
            (0o400, 0o022, 0o600),
            (0o640, 0o000, 0o640),
            (0o600, 0o000, 0o600),
            # Read and write bits only, less the umask: a project from a FAT stick or a network
            # mount shows 0777, and its copy is neither a program nor open to all.
            (0o755, 0o077, 0o600),
            (0o777, 0o077, 0o600),
            (0o777, 0o022, 0o644),
            (None, 0o022, 0o644),
            (None, 0o027, 0o640),
        ]
        for project_mode, umask, mode in rows:
            if LAUNCHER and project_mode is None:
                continue  # wine makes its files with the umask of its server, not the run's
            with self.subTest(project=project_mode and oct(project_mode), umask=oct(umask)):
                self.clear()
                self.write("chapters.txt", chapter_lines("00:00:01:00"))
                if project_mode is not None:
                    self.write("chapters.wbp", PROJECT).chmod(project_mode)
                run = self.run_chapmark("-r", "chapters.txt",
                                        child_setup=lambda umask=umask: os.umask(umask))
                self.assert_run(run, stdout=NO_OUTPUT_FILE if project_mode is None else b"")
                made = stat.S_IMODE((self.dir / "chapters_dvdlab.wbp").stat().st_mode)
                if LAUNCHER:
                    # A Windows file has only the read-only attribute, which wine shows as no
                    # write permission at all.
                    self.assertTrue(made & stat.S_IWUSR, oct(made))
                else:
                    self.assertEqual(oct(mode), oct(made))

    def test_two_runs_at_once_make_two_complete_projects(self):
        # On POSIX the lists are FIFOs that hold both runs in their reading, after each has read the
        # project and taken its name; under a launcher they merely start together.
        self.write("c.wbp", PROJECT)
        lists = {"c.txt": codes(3), "c.lst": codes(10)[7:]}
        fifos = {}
        for name, lines in lists.items():
            if LAUNCHER:
                self.write(name, chapter_lines(*lines))
            else:
                fifos[name] = self.fifo_list(name)
        before = self.files()
        runs = {name: self.start_chapmark("-r", name) for name in lists}
        for name, fifo in fifos.items():
            fifo.feed(chapter_lines(lists[name][0]), runs[name])
        for name, fifo in fifos.items():
            fifo.end(chapter_lines(*lists[name][1:]))
        for process in runs.values():
            self.assert_run(self.finish_chapmark(process))
        files = self.files()
        made = sorted(files.pop(name) for name in ("c_dvdlab.wbp", "c_dvdlab-1.wbp")
                      if name in files)
        self.assertEqual(before, files)
        with_markers = [
            (b"; made by hand\r\n[Project]\r\nName=Demo\r\n\r\n"
             b"[Ruler]\r\nZoom = 3\r\nMarkerNo=%d\r\nMarkerPosition0=" % len(seconds) +
             group(seconds) + b"\r\n\r\n[Tracks]\r\nMarkerPosition0=keep\r\nCount=1\r\n")
            for seconds in ([1, 2, 3], [8, 9, 10])
        ]
        self.assertEqual(sorted(with_markers), made)

    def test_round_trip_gives_the_same_chapter_list(self):
        positions = b"0 1200 30000 1800000 108000000 2147482800 " + group(range(2, 12))
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=" + positions + b"\r\n")
        self.assert_run(self.run_chapmark("movie.wbp"))
        self.assert_run(self.run_chapmark("-r", "movie_chapters.txt"), stdout=NO_OUTPUT_FILE)
        self.assert_run(self.run_chapmark("movie_chapters_dvdlab.wbp"))
        files = self.files()
        self.assertEqual(16, files["movie_chapters.txt"].count(b"\r\n"))
        self.assertEqual(files["movie_chapters.txt"], files["movie_chapters_dvdlab_chapters.txt"])
