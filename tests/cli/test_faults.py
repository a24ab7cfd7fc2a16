"""Faults and abuse: inputs that cannot be read, places that cannot be written, a standard
output that fails, inputs that are no regular file, junk, sheer size, too many parameters and
symbolic links. Every case checks both streams, the exit status and that every file that was
there before is still there, byte for byte, with nothing beside it but the expected output."""

import contextlib
import functools
import os
import random
import re
import stat

from harness import (FILE_NOT_FOUND, MODULE, NO_OUTPUT_FILE, RANGE_ERROR, USAGE, CliTestCase,
                     chapter_lines, convert_error, program_path, time_code_of_frame)

PROJECT = (b"[Project]\r\nName=Demo\r\n\r\n"
           b"[Ruler]\r\nMarkerPosition0=30000 60000 \r\nMarkerNo=2\r\n")
PROJECT_CHAPTERS = chapter_lines("00:00:01:00", "00:00:02:00")
CHAPTERS = chapter_lines("00:00:01:00")
# PROJECT after the reverse conversion of CHAPTERS and of a list without time codes; what
# these make when there is no project.
PROJECT_WITH_NEW_MARKERS = (b"[Project]\r\nName=Demo\r\n\r\n"
                            b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30000 \r\n")
PROJECT_WITHOUT_MARKERS = b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nMarkerNo=0\r\n"
MARKERS_ONLY = b"[Ruler]\r\nMarkerNo=1\r\nMarkerPosition0=30000 \r\n"
NO_MARKERS = b"[Ruler]\r\nMarkerNo=0\r\n"

ACCESS_DENIED = "EInOutError", b"Dateizugriff verweigert."
STDOUT_FAILED = "EInOutError", b"E/A-Fehler 105."

# Seeded, so that every run sees the same junk: every byte value, NUL, lone CR and byte 26.
JUNK = random.Random(7).randbytes(1 << 20)

FIFTY_MB = 50_000_000


def cannot_write(path):
    return "EIniFileException", b"In " + program_path(path) + b" kann nicht geschrieben werden."


def first_line_break(data):
    """The line break the project-file layer finds first, which its new lines copy; CR LF
    when there is none."""
    end = min(i for i in (data.find(b"\r"), data.find(b"\n"), len(data)) if i >= 0)
    if data[end:end + 2] == b"\r\n":
        return b"\r\n"
    return data[end:end + 1] or b"\r\n"


class FaultTestCase(CliTestCase):
    @contextlib.contextmanager
    def permissions(self, name, mode):
        """`name` has the permission bits `mode` inside the block, its own ones after it."""
        path = self.dir / name
        original = stat.S_IMODE(path.stat().st_mode)
        path.chmod(mode)
        try:
            yield
        finally:
            path.chmod(original)

    def symlink(self, name, target):
        (self.dir / name).symlink_to(target)

    def assert_link(self, name, target):
        self.assertEqual(str(target), os.readlink(self.dir / name))

    def check_no_file_at_the_output_name(self, make, check):
        """`make(name)` puts something at the output name that the existence test does not
        count as a file, so the name is chosen, and that cannot be written; `check(name)`
        finds it unchanged afterwards."""
        rows = [
            (["movie.wbp"], "movie_chapters.txt", b"", ACCESS_DENIED, {}),
            # The project's copy goes past it to the next free name, but the markers belong
            # at the name the conversion holds, where they cannot be written.
            (["-r", "chapters.txt"], "chapters_dvdlab.wbp", NO_OUTPUT_FILE,
             cannot_write(self.dir / "chapters_dvdlab.wbp"),
             {"chapters_dvdlab-1.wbp": PROJECT}),
        ]
        for args, output, stdout, error, created in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("movie.wbp", PROJECT)
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", CHAPTERS)
                make(output)
                before = self.files()
                run = self.run_chapmark(*args)
                self.assert_run(run, stdout=stdout, status=1, error=error)
                self.assert_files(before, created)
                check(output)


class PermissionTest(FaultTestCase):
    """Run as an ordinary user: root reads and writes whatever the permission bits say."""

    def setUp(self):
        super().setUp()
        self.require_ordinary_user()

    def test_unreadable_project_is_access_denied_and_leaves_the_empty_chapter_list(self):
        self.write("movie.wbp", PROJECT)
        self.write("movie_chapters.txt", b"mine\r\n")
        before = self.files()
        with self.permissions("movie.wbp", 0):
            run = self.run_chapmark("movie.wbp", unprivileged=True)
        self.assert_run(run, status=1, error=ACCESS_DENIED)
        self.assert_files(before, {"movie_chapters-1.txt": b""})

    def test_unreadable_chapter_list_is_access_denied_after_the_copy(self):
        rows = [
            ("project beside it: its copy stays untouched", {"chapters.wbp": PROJECT},
             {"chapters_dvdlab.wbp": PROJECT}),
            ("no project: nothing is made", {}, {}),
        ]
        for title, project, created in rows:
            with self.subTest(title):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                for name, content in project.items():
                    self.write(name, content)
                before = self.files()
                with self.permissions("chapters.txt", 0):
                    run = self.run_chapmark("-r", "chapters.txt", unprivileged=True)
                self.assert_run(run, status=1, error=ACCESS_DENIED)
                self.assert_files(before, created)

    def test_unreadable_project_beside_the_chapter_list_counts_as_missing(self):
        self.write("chapters.txt", CHAPTERS)
        self.write("chapters.wbp", PROJECT)
        before = self.files()
        with self.permissions("chapters.wbp", 0):
            run = self.run_chapmark("-r", "chapters.txt", unprivileged=True)
        self.assert_run(run, stdout=NO_OUTPUT_FILE)
        self.assert_files(before, {"chapters_dvdlab.wbp": MARKERS_ONLY})

    def test_output_directory_without_write_permission(self):
        locked = self.dir / "locked"
        rows = [
            ("forward", ["locked/movie.wbp"], {"locked/movie.wbp": PROJECT}, b"", ACCESS_DENIED),
            ("reverse with project", ["-r", "locked/chapters.txt"],
             {"locked/chapters.txt": CHAPTERS, "locked/chapters.wbp": PROJECT}, NO_OUTPUT_FILE,
             cannot_write(locked / "chapters_dvdlab-1.wbp")),
            ("reverse without project", ["-r", "locked/chapters.txt"],
             {"locked/chapters.txt": CHAPTERS}, NO_OUTPUT_FILE,
             cannot_write(locked / "chapters_dvdlab-1.wbp")),
        ]
        for title, args, inputs, stdout, error in rows:
            with self.subTest(title):
                self.clear()
                # Outputs of earlier runs take the first names; they must stay as they are.
                self.write("locked/movie_chapters.txt", b"earlier\r\n")
                self.write("locked/chapters_dvdlab.wbp", MARKERS_ONLY)
                for name, content in inputs.items():
                    self.write(name, content)
                before = self.files()
                with self.permissions("locked", 0o555):
                    run = self.run_chapmark(*args, unprivileged=True)
                self.assert_run(run, stdout=stdout, status=1, error=error)
                self.assert_files(before, {})


class StandardOutputTest(FaultTestCase):
    """A standard output that cannot be written is the I/O error 105, reported on standard
    error, whatever the program had to say; a run with nothing to say does not notice."""

    def check_failing_output(self, target):
        rows = [
            (["-v"], {}),
            (["-h"], {}),
            ([], {}),
            (["-x"], {}),
            (["absent.wbp"], {}),
            (["-r", "chapters.txt"], {"chapters_dvdlab.wbp": MARKERS_ONLY}),
        ]
        for args, created in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                before = self.files()
                run = self.run_chapmark(*args, stdout=target)
                self.assert_run(run, stdout=None, status=1, error=STDOUT_FAILED)
                self.assert_files(before, created)
        with self.subTest("nothing to say"):
            self.clear()
            self.write("movie.wbp", PROJECT)
            before = self.files()
            self.assert_run(self.run_chapmark("movie.wbp", stdout=target), stdout=None)
            self.assert_files(before, {"movie_chapters.txt": PROJECT_CHAPTERS})

    def test_full_device(self):
        self.skip_under_launcher("/dev/full is a Linux device")
        if not os.path.exists("/dev/full"):
            self.skipTest("this system has no /dev/full")
        with open("/dev/full", "wb") as full:
            self.check_failing_output(full)

    def test_pipe_whose_reader_has_gone(self):
        reader, writer = os.pipe()
        os.close(reader)
        try:
            self.check_failing_output(writer)
        finally:
            os.close(writer)


class NoRegularFileTest(FaultTestCase):
    def test_directory_as_input_is_no_file(self):
        (self.dir / "folder.wbp").mkdir()
        (self.dir / "folder.txt").mkdir()
        for args in (["folder.wbp"], ["-r", "folder.txt"]):
            with self.subTest(args=args):
                self.assert_run(self.run_chapmark(*args), stdout=FILE_NOT_FOUND + USAGE)
                self.assertEqual({}, self.files())

    def test_directory_beside_the_chapter_list_is_no_project(self):
        (self.dir / "chapters.wbp").mkdir()
        self.write("chapters.txt", CHAPTERS)
        before = self.files()
        self.assert_run(self.run_chapmark("-r", "chapters.txt"), stdout=NO_OUTPUT_FILE)
        self.assert_files(before, {"chapters_dvdlab.wbp": MARKERS_ONLY})

    def test_directory_at_the_output_name_is_left_as_it_is(self):
        def make_folder(name):
            (self.dir / name).mkdir()
            self.write(f"{name}/inside", b"x")

        def check_folder(name):
            self.assertEqual(["inside"], os.listdir(self.dir / name))

        self.check_no_file_at_the_output_name(make_folder, check_folder)

    def check_empty_inputs(self, make, is_kind):
        """`make(name)` puts something that reads as empty at `name`; it stays of its kind."""
        rows = [
            (["empty.wbp"], "empty.wbp", b"", {"empty_chapters.txt": b""}),
            (["-r", "empty.txt"], "empty.txt", NO_OUTPUT_FILE, {"empty_dvdlab.wbp": NO_MARKERS}),
            # Only a regular file is copied as a project.
            (["-r", "chapters.txt"], "chapters.wbp", NO_OUTPUT_FILE,
             {"chapters_dvdlab.wbp": MARKERS_ONLY}),
        ]
        for args, name, stdout, created in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                make(name)
                before = self.files()
                self.assert_run(self.run_chapmark(*args), stdout=stdout)
                self.assert_files(before, created)
                self.assertTrue(is_kind(os.lstat(self.dir / name).st_mode))

    def test_dev_null_reads_as_empty(self):
        self.skip_under_launcher("/dev/null is a POSIX device")
        # Through a link, so that the output lands here and not in /dev.
        self.check_empty_inputs(lambda name: self.symlink(name, "/dev/null"), stat.S_ISLNK)

    def test_fifo_without_writer_reads_as_empty_without_waiting(self):
        self.skip_under_launcher("a FIFO is a POSIX device")
        self.check_empty_inputs(lambda name: os.mkfifo(self.dir / name), stat.S_ISFIFO)

    def test_dev_null_itself_puts_no_file_into_dev(self):
        self.skip_under_launcher("/dev/null is a POSIX device")
        self.require_ordinary_user()
        if os.geteuid() != 0 and os.access("/dev", os.W_OK):
            self.skipTest("this user may write to /dev")
        rows = [
            (["/dev/null"], b"", ACCESS_DENIED, "/dev/null_chapters.txt"),
            (["-r", "/dev/null"], NO_OUTPUT_FILE, cannot_write("/dev/null_dvdlab.wbp"),
             "/dev/null_dvdlab.wbp"),
        ]
        for args, stdout, error, output in rows:
            with self.subTest(args=args):
                run = self.run_chapmark(*args, unprivileged=True)
                self.assert_run(run, stdout=stdout, status=1, error=error)
                self.assertFalse(os.path.lexists(output))
                self.assertEqual({}, self.files())


class JunkTest(FaultTestCase):
    def test_junk_project_holds_no_markers(self):
        self.assertNotIn(b"ruler", JUNK.lower())
        self.write("junk.wbp", JUNK)
        before = self.files()
        self.assert_run(self.run_chapmark("junk.wbp"))
        self.assert_files(before, {"junk_chapters.txt": b""})

    def test_junk_project_is_copied_byte_for_byte_and_gets_the_markers(self):
        self.write("chapters.wbp", JUNK)
        self.write("chapters.txt", CHAPTERS)
        before = self.files()
        self.assert_run(self.run_chapmark("-r", "chapters.txt"))
        # The new section follows at the end, its lines broken as the file's first line is.
        line_break = first_line_break(JUNK)
        ended = JUNK if JUNK.endswith((b"\r", b"\n")) else JUNK + line_break
        ruler = [b"[Ruler]", b"MarkerNo=1", b"MarkerPosition0=30000 "]
        self.assert_files(before, {"chapters_dvdlab.wbp": ended +
                                   b"".join(line + line_break for line in ruler)})

    def test_junk_marker_value_is_a_conversion_error(self):
        # Control bytes pass into the report unchanged; ä and ü turn into code page 850.
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=12\x01\x1b\x7f\xe4\xfc\r\n")
        before = self.files()
        run = self.run_chapmark("movie.wbp")
        self.assert_run(run, status=1, error=convert_error(b"12\x01\x1b\x7f\x84\x81"))
        self.assert_files(before, {"movie_chapters.txt": b""})

    def test_junk_chapter_list(self):
        self.assertLess(JUNK[:JUNK.index(b"\n")].count(b":"), 3)
        rows = [
            ("no time code in the first line: the list is empty", JUNK, 0, None,
             PROJECT_WITHOUT_MARKERS),
            ("a time code of junk fields", b"\xe4\x00\x01:\x1b:\x7f:\xfc\r\n" + JUNK, 1,
             convert_error(b"\x84\x00\x01"), PROJECT),
        ]
        for title, chapters, status, error, output in rows:
            with self.subTest(title):
                self.clear()
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", chapters)
                before = self.files()
                run = self.run_chapmark("-r", "chapters.txt")
                self.assert_run(run, status=status, error=error)
                self.assert_files(before, {"chapters_dvdlab.wbp": output})


@functools.cache
def million_key_project():
    """The key lines (key n holds frame n) and the project they make, among other lines."""
    keys = [b"MarkerPosition%d=%d \r\n" % (n, 1200 * n) for n in range(1_000_000)]
    project = (b"[Ruler]\r\n" + b"".join(keys) + b"MarkerNo=1000000\r\n" +
               b"\r\n[Tracks]\r\nCount=1\r\n")
    return keys, project


def seconds_group(seconds):
    return b" ".join(b"%d" % (30000 * s) for s in seconds) + b" "


class SizeTest(FaultTestCase):
    def test_chapter_list_of_one_50_mb_line(self):
        rows = [
            ("no colon: no time code", b"x" * FIFTY_MB, PROJECT_WITHOUT_MARKERS),
            ("a frames field of 50 MB of zeros", b"00:00:01:" + b"0" * FIFTY_MB + b"\r\n",
             PROJECT_WITH_NEW_MARKERS),
        ]
        for title, chapters, output in rows:
            with self.subTest(title):
                self.clear()
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", chapters)
                before = self.files()
                self.assert_run(self.run_chapmark("-r", "chapters.txt"))
                self.assert_files(before, {"chapters_dvdlab.wbp": output})

    def test_a_50_mb_field_in_the_report_is_cut_at_1024_bytes(self):
        self.write("chapters.wbp", PROJECT)
        self.write("chapters.txt", b"00:00:01:" + b"1" * FIFTY_MB + b"\r\n")
        before = self.files()
        run = self.run_chapmark("-r", "chapters.txt")
        head = b"Exception EConvertError in Modul " + MODULE + b" bei "
        start = head + b"01234567.\r\n'"
        report = re.compile(re.escape(head) + rb"[0-9A-F]{8}\.\r\n'" +
                            b"1" * (1024 - len(start)))
        self.assertEqual((b"", 1), (run.stdout, run.status))
        self.assert_report(report, run.stderr)
        self.assert_files(before, {"chapters_dvdlab.wbp": PROJECT})

    def test_project_with_a_million_marker_keys_gives_a_million_chapters(self):
        self.write("movie.wbp", million_key_project()[1])
        before = self.files()
        self.assert_run(self.run_chapmark("movie.wbp"))
        chapters = b"".join(time_code_of_frame(n) for n in range(1_000_000))
        self.assert_files(before, {"movie_chapters.txt": chapters})

    def test_project_with_a_million_marker_keys_keeps_all_from_256_up(self):
        keys, project = million_key_project()
        self.write("movie.wbp", project)
        self.write("movie.txt", b"".join(time_code_of_frame(25 * s) for s in range(1, 11)))
        before = self.files()
        self.assert_run(self.run_chapmark("-r", "movie.txt"))
        output = (b"[Ruler]\r\n" + b"".join(keys[256:]) + b"MarkerNo=10\r\n" +
                  b"MarkerPosition0=" + seconds_group(range(1, 9)) + b"\r\n" +
                  b"MarkerPosition1=" + seconds_group([9, 10]) + b"\r\n" +
                  b"\r\n[Tracks]\r\nCount=1\r\n")
        self.assert_files(before, {"movie_dvdlab.wbp": output})


class ParameterTest(FaultTestCase):
    def test_more_than_63_parameters_end_the_run_before_any_option(self):
        self.write("movie.wbp", PROJECT)
        before = self.files()
        rows = [
            (63, b"", 0, None, {"movie_chapters.txt": PROJECT_CHAPTERS}),
            (64, b"", 1, RANGE_ERROR, {}),
            (1000, b"", 1, RANGE_ERROR, {}),
        ]
        for count, stdout, status, error, created in rows:
            with self.subTest(count=count):
                extra = [f"extra{n}.wbp" for n in range(count - 2)]
                run = self.run_chapmark("movie.wbp", "-v" if count > 63 else "--", *extra)
                self.assert_run(run, stdout=stdout, status=status, error=error)
                self.assert_files(before, created)
                for name in created:
                    (self.dir / name).unlink()


class LinkTest(FaultTestCase):
    """Symbolic links: inputs are read through them, names are made beside them, and nothing
    is ever written through one."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("a launcher maps symbolic links its own way")

    def prepare(self):
        self.write("store/project.wbp", PROJECT)
        self.write("store/list.txt", CHAPTERS)
        self.write("store/important.txt", b"keep me\r\n")

    def test_inputs_are_read_through_links_and_outputs_land_beside_them(self):
        self.prepare()
        self.symlink("movie.wbp", "store/project.wbp")
        self.symlink("chapters.txt", "store/list.txt")
        self.symlink("chapters.wbp", "store/project.wbp")
        before = self.files()
        self.assert_run(self.run_chapmark("movie.wbp"))
        self.assert_run(self.run_chapmark("-r", "chapters.txt"))
        self.assert_files(before, {"movie_chapters.txt": PROJECT_CHAPTERS,
                                   "chapters_dvdlab.wbp": PROJECT_WITH_NEW_MARKERS})
        self.assert_link("movie.wbp", "store/project.wbp")
        self.assert_link("chapters.txt", "store/list.txt")

    def test_links_that_lead_to_no_file_are_no_input(self):
        self.prepare()
        (self.dir / "folder").mkdir()
        rows = [("dangling", "store/missing"), ("to a directory", "folder"),
                ("to itself", "input")]
        before = self.files()
        for title, target in rows:
            for args in (["input"], ["-r", "input"]):
                with self.subTest(title, args=args):
                    self.symlink("input", target)
                    self.assert_run(self.run_chapmark(*args), stdout=FILE_NOT_FOUND + USAGE)
                    self.assert_files(before, {})
                    self.assert_link("input", target)
                    (self.dir / "input").unlink()

    def test_link_to_a_file_at_the_output_name_takes_the_name(self):
        self.prepare()
        self.write("movie.wbp", PROJECT)
        self.write("chapters.wbp", PROJECT)
        self.write("chapters.txt", CHAPTERS)
        self.symlink("movie_chapters.txt", "store/important.txt")
        self.symlink("chapters_dvdlab.wbp", "store/important.txt")
        before = self.files()
        self.assert_run(self.run_chapmark("movie.wbp"))
        self.assert_run(self.run_chapmark("-r", "chapters.txt"))
        self.assert_files(before, {"movie_chapters-1.txt": PROJECT_CHAPTERS,
                                   "chapters_dvdlab-1.wbp": PROJECT_WITH_NEW_MARKERS})
        self.assert_link("movie_chapters.txt", "store/important.txt")
        self.assert_link("chapters_dvdlab.wbp", "store/important.txt")

    def test_dangling_link_at_the_output_name_is_neither_followed_nor_replaced(self):
        def make_link(name):
            # Into a folder that exists, so that writing through the link would succeed.
            (self.dir / "store").mkdir()
            self.symlink(name, "store/nowhere")

        def check_link(name):
            self.assert_link(name, "store/nowhere")
            self.assertFalse(os.path.lexists(self.dir / "store/nowhere"))

        self.check_no_file_at_the_output_name(make_link, check_link)
