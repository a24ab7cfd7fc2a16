"""Faults and abuse: inputs that cannot be read, places that cannot be written, a disk or
a standard output that fills up, inputs that are no regular file, junk, text in UTF-16, sheer
size, too many parameters, symbolic links, names taken while a run works, and a working folder
deeper than any absolute name can reach. Every case checks both
streams, the exit status and that every file that was there before is still there, byte for
byte, with nothing beside it but the expected output."""

import contextlib
import functools
import os
import random
import re
import resource
import shutil
import signal
import stat
import subprocess

from harness import (FILE_NOT_FOUND, LAUNCHER, LINE_END, NO_OUTPUT_FILE, PROGRAM, RANGE_ERROR, USAGE,
                     CliTestCase, chapter_lines, convert_error, list_ended_note,
                     no_marker_section_note, program_path, report_bytes, report_head,
                     report_pattern, time_code_of_frame, words)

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
NOT_FOUND = "EInOutError", b"Datei nicht gefunden."
LINK_LOOP = "EInOutError", b"E/A-Fehler 40."  # ELOOP, no code of its own
READ_ERROR = "EInOutError", b"E/A-Fehler 5."  # EIO, no code of its own although it is 5
FILE_TOO_LARGE = "EInOutError", b"E/A-Fehler 27."  # EFBIG, what a full file system is here
STDOUT_FAILED = "EInOutError", b"E/A-Fehler 105."
OUT_OF_MEMORY = "EOutOfMemory", b"Zu wenig Arbeitsspeicher."
BAD_NAME = "EInOutError", words("Ung\u00fcltiger Dateiname.")

# Seeded, so that every run sees the same junk: every byte value, NUL, lone CR and byte 26.
JUNK = random.Random(7).randbytes(1 << 20)

FIFTY_MB = 50_000_000
FILE_SIZE_LIMIT = 8192

# Room enough for the program, not for an endless input.
ADDRESS_SPACE = 300_000 * 1024

# The report on a field of 1s and then 2s, cut in the middle.
CUT_FIELD_REPORT = re.compile(re.escape(report_head("EConvertError")) + rb"[0-9A-F]{8}\." +
                              re.escape(LINE_END) + rb"'(1+)\.\.\.(2+)" +
                              re.escape(words("' ist kein g\u00fcltiger Integerwert.") +
                                        LINE_END * 2))


def limit_address_space(size):
    resource.setrlimit(resource.RLIMIT_AS, (size, size))


# Runs a command in a mount namespace of its own without /proc, as a chroot, a minimal container
# or a sandbox may be: /proc unmounted there, or covered by an empty file system.
WITHOUT_PROC = ["unshare", "--mount", "sh", "-c",
                '{ umount -l /proc || mount -t tmpfs none /proc; } 2>/dev/null && '
                'test ! -e /proc/self && exec "$@"', "sh"]

# The most bytes the program reads of one input, and the most lines of a project and a list.
LARGEST_INPUT = 128 << 20
MOST_PROJECT_LINES = 2 << 20
MOST_LIST_LINES = 8 << 20

GIGABYTE = 1 << 30

# A working folder deeper than PATH_MAX (4096 bytes on Linux), of folders of NAME_MAX bytes.
DEEP_FOLDER = "d" * 255
DEPTH = 20


def cannot_write(path):
    return ("EIniFileException",
            b"In " + report_bytes(program_path(path)) + b" kann nicht geschrieben werden.")


def too_large(path):
    return ("EInOutError", b"'" + report_bytes(program_path(path)) +
            words("' ist gr\u00f6\u00dfer als 128 MiB."))


def utf16_text(path):
    return ("EConvertError", b"'" + report_bytes(program_path(path)) +
            words("' ist UTF-16-kodiert; erwartet wird Text in ANSI oder UTF-8."))


def first_line_break(data):
    """The line break the project-file layer finds first, which its new lines copy; CR LF
    when there is none."""
    end = min(i for i in (data.find(b"\r"), data.find(b"\n"), len(data)) if i >= 0)
    if data[end:end + 2] == b"\r\n":
        return b"\r\n"
    return data[end:end + 1] or b"\r\n"


class FaultTestCase(CliTestCase):
    def assert_long_line_noted(self, run, path, line):
        """Standard output holds the note of the list at `path` that ended at its first line,
        `line`, with no time code read: the line shown by its start and its end, the note one
        short line."""
        before, after = list_ended_note(path, 1, b"\0", 0).split(b"\0")
        self.assertTrue(run.stdout.startswith(before), run.stdout[:300])
        self.assertTrue(run.stdout.endswith(after), run.stdout[-300:])
        shown = run.stdout[len(before):-len(after)]
        self.assertLessEqual(len(shown), 80)
        self.assertTrue(shown.startswith(line[:30]) and shown.endswith(line[-30:]), shown)
        self.assertIn(b"...", shown)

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


class PermissionTest(FaultTestCase):
    """Run as an ordinary user: root reads and writes whatever the permission bits say."""

    def setUp(self):
        super().setUp()
        self.require_ordinary_user()

    def test_unreadable_project_is_access_denied_both_ways(self):
        # It is a project all the same: no message says there is none. The forward run makes its
        # empty chapter list all the same; the reverse run makes nothing.
        rows = [
            (["movie.wbp"], "movie.wbp", {"movie_chapters-1.txt": b""}),
            (["-r", "chapters.txt"], "chapters.wbp", {}),
        ]
        for args, project, created in rows:
            with self.subTest(args=args):
                self.clear()
                self.write(project, PROJECT)
                self.write("chapters.txt", CHAPTERS)
                self.write("movie_chapters.txt", b"mine\r\n")
                before = self.files()
                with self.permissions(project, 0):
                    run = self.run_chapmark(*args, unprivileged=True)
                self.assert_run(run, status=1, error=ACCESS_DENIED)
                self.assert_files(before, created)

    def test_input_in_a_folder_that_may_not_be_searched_is_access_denied(self):
        # Whether a file is there the system cannot tell: neither "file not found" with the usage
        # text nor an empty chapter list, but the error of why, and nothing made.
        self.skip_under_launcher("Windows counts a name it cannot look at as free")
        for args in (["locked/movie.wbp"], ["-r", "locked/chapters.txt"]):
            with self.subTest(args=args):
                self.clear()
                self.write("locked/movie.wbp", PROJECT)
                self.write("locked/chapters.txt", CHAPTERS)
                self.write("locked/chapters.wbp", PROJECT)
                before = self.files()
                with self.permissions("locked", 0o666):
                    run = self.run_chapmark(*args, unprivileged=True)
                self.assert_run(run, status=1, error=ACCESS_DENIED)
                self.assert_files(before, {})

    def test_unreadable_chapter_list_is_access_denied_and_makes_nothing(self):
        rows = [("project beside it", {"chapters.wbp": PROJECT}), ("no project", {})]
        for title, project in rows:
            with self.subTest(title):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                for name, content in project.items():
                    self.write(name, content)
                before = self.files()
                with self.permissions("chapters.txt", 0):
                    run = self.run_chapmark("-r", "chapters.txt", unprivileged=True)
                self.assert_run(run, status=1, error=ACCESS_DENIED)
                self.assert_files(before, {})

    def test_output_directory_without_write_permission(self):
        locked = self.dir / "locked"
        rows = [
            ("forward", ["locked/movie.wbp"], {"locked/movie.wbp": PROJECT}, b"", ACCESS_DENIED),
            # The error names the first free name, where the project was to go.
            ("reverse with project", ["-r", "locked/chapters.txt"],
             {"locked/chapters.txt": CHAPTERS, "locked/chapters.wbp": PROJECT}, b"",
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
            # Its line is written before the project is made: the failure makes nothing.
            (["-r", "chapters.txt"], {}),
            (["-f", "youtube", "movie.wbp"], {}),
            # The data itself, when standard output carries it.
            (["-o", "-", "movie.wbp"], {}),
        ]
        for args, created in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                self.write("movie.wbp", PROJECT)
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

    def test_closed_standard_output_makes_nothing(self):
        self.skip_under_launcher("wine gives a program standard handles of its own")
        for args in (["-r", "chapters.txt"], ["-f", "youtube", "movie.wbp"]):
            with self.subTest(args=args):
                self.clear()
                self.write("chapters.txt", CHAPTERS)
                self.write("movie.wbp", PROJECT)
                before = self.files()
                run = self.run_chapmark(*args, stdout=None, child_setup=lambda: os.close(1))
                self.assert_run(run, stdout=None, status=1, error=STDOUT_FAILED)
                self.assert_files(before, {})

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


def limit_file_size():
    """Lets no file grow past FILE_SIZE_LIMIT: a write beyond fails as on a full disk, and no
    signal ends the run for it."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


class FullDiskTest(FaultTestCase):
    def test_output_that_does_not_fit_is_left_empty_or_not_made(self):
        self.skip_under_launcher("the launcher's own files would be written under the limit")
        many = range(1, 1001)
        project = b"[Ruler]\r\nMarkerPosition0=" + seconds_group(many) + b"\r\n"
        chapters = b"".join(time_code_of_frame(25 * s) for s in many)
        # Only the program's writes have the limit; each output would pass it.
        rows = [
            (["movie.wbp"], {"movie.wbp": project}, b"", FILE_TOO_LARGE,
             {"movie_chapters.txt": b""}),
            (["-r", "chapters.txt"], {"chapters.txt": chapters, "chapters.wbp": PROJECT}, b"",
             cannot_write(self.dir / "chapters_dvdlab.wbp"), {}),
            (["-r", "chapters.txt"], {"chapters.txt": chapters}, NO_OUTPUT_FILE,
             cannot_write(self.dir / "chapters_dvdlab.wbp"), {}),
        ]
        for args, inputs, stdout, error, created in rows:
            with self.subTest(args=args, inputs=list(inputs)):
                self.clear()
                for name, content in inputs.items():
                    self.write(name, content)
                before = self.files()
                run = self.run_chapmark(*args, child_setup=limit_file_size)
                self.assert_run(run, stdout=stdout, status=1, error=error)
                self.assert_files(before, created)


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

    def test_project_whose_name_the_system_cannot_look_at_is_no_missing_project(self):
        # The list's name leaves no room for ".wbp" in the longest name the file system takes:
        # whether a project is there the system cannot tell, so no message says there is none.
        self.skip_under_launcher("Windows counts a name it cannot look at as free")
        name = "c" * 252
        self.write(name, CHAPTERS)
        before = self.files()
        self.assert_run(self.run_chapmark("-r", name), status=1, error=BAD_NAME)
        self.assert_files(before, {})

    def test_directory_at_the_output_name_cannot_be_written_and_stays(self):
        # A directory does not take a name, so the name is chosen, and a file cannot be made there.
        rows = [
            (["movie.wbp"], "movie_chapters.txt", ACCESS_DENIED),
            (["-r", "chapters.txt"], "chapters_dvdlab.wbp",
             cannot_write(self.dir / "chapters_dvdlab.wbp")),
        ]
        for args, output, error in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("movie.wbp", PROJECT)
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", CHAPTERS)
                self.write(f"{output}/inside", b"x")
                before = self.files()
                run = self.run_chapmark(*args)
                self.assert_run(run, status=1, error=error)
                self.assert_files(before, {})
                self.assertEqual(["inside"], os.listdir(self.dir / output))

    def check_empty_inputs(self, make, is_kind):
        """`make(name)` puts something that reads as empty at `name`; it stays of its kind."""
        rows = [
            # Nothing is no project with markers either.
            (["empty.wbp"], "empty.wbp", no_marker_section_note(self.dir / "empty.wbp"),
             {"empty_chapters.txt": b""}),
            (["-r", "empty.txt"], "empty.txt", NO_OUTPUT_FILE, {"empty_dvdlab.wbp": NO_MARKERS}),
            # An empty project, but a project: the markers alone, and no message.
            (["-r", "chapters.txt"], "chapters.wbp", b"", {"chapters_dvdlab.wbp": MARKERS_ONLY}),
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


class ReadErrorTest(FaultTestCase):
    def test_a_read_error_is_an_io_error_of_its_own_number(self):
        # Reading a process's memory at address 0, where nothing is mapped, fails with EIO. That
        # is 5 on Linux, but no "access denied", which the program's own code 5 means.
        self.skip_under_launcher("/proc/self/mem is a Linux file")
        if not os.path.exists("/proc/self/mem"):
            self.skipTest("this system has no /proc/self/mem")
        rows = [
            (["m"], "m", {"m_chapters.txt": b""}),
            (["-r", "m"], "m", {}),
            (["-r", "c.txt"], "c.wbp", {}),
        ]
        for args, link, created in rows:
            with self.subTest(args=args, link=link):
                self.clear()
                self.write("c.txt", CHAPTERS)
                self.symlink(link, "/proc/self/mem")
                before = self.files()
                run = self.run_chapmark(*args)
                self.assert_run(run, status=1, error=READ_ERROR)
                self.assert_files(before, created)


class NoProcTest(FaultTestCase):
    """Without /proc the files are made all the same: a file without a name is linked through
    its descriptor where the kernel allows it, and a named temporary file stands in where it
    does not."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("wine needs /proc")
        if os.geteuid() != 0:
            self.skipTest("only root can take /proc away in a mount namespace of its own")
        if shutil.which(WITHOUT_PROC[0]) is None:
            self.skipTest(f"{WITHOUT_PROC[0]} is not installed")
        probe = subprocess.run(WITHOUT_PROC + [PROGRAM, "-v"], stdin=subprocess.DEVNULL,
                               capture_output=True, check=False)
        if probe.returncode != 0:
            self.skipTest("the program cannot run without /proc here (no mount namespace, or a "
                          f"sanitizer's runtime that reads it): {probe.stderr[:200]!r}")

    def test_both_conversions_make_their_files_without_proc(self):
        # The user nobody links through the descriptor from Linux 6.10 on, through a named file
        # before; root always through the descriptor.
        for title, unprivileged in (("as root", False), ("as an ordinary user", True)):
            with self.subTest(title):
                self.clear()
                if unprivileged:
                    self.require_ordinary_user()
                self.write("movie.wbp", PROJECT)
                self.write("movie_chapters.txt", b"earlier\r\n")
                self.write("chapters.txt", CHAPTERS)
                self.write("chapters.wbp", PROJECT)
                before = self.files()
                for args in (["movie.wbp"], ["-r", "chapters.txt"]):
                    self.assert_run(self.run_chapmark(*args, unprivileged=unprivileged,
                                                      wrapper=WITHOUT_PROC))
                self.assert_files(before, {"movie_chapters-1.txt": PROJECT_CHAPTERS,
                                           "chapters_dvdlab.wbp": PROJECT_WITH_NEW_MARKERS})


class JunkTest(FaultTestCase):
    def test_junk_project_holds_no_markers(self):
        self.assertNotIn(b"ruler", JUNK.lower())
        self.write("junk.wbp", JUNK)
        before = self.files()
        self.assert_run(self.run_chapmark("junk.wbp"),
                        stdout=no_marker_section_note(self.dir / "junk.wbp"))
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
        # Control bytes pass into the report unchanged; ä and ü stay the user's bytes on POSIX
        # and turn into code page 850 with the report on Windows.
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=12\x01\x1b\x7f\xe4\xfc\r\n")
        before = self.files()
        run = self.run_chapmark("movie.wbp")
        self.assert_run(run, status=1, error=convert_error(b"12\x01\x1b\x7f\xe4\xfc"))
        self.assert_files(before, {"movie_chapters.txt": b""})

    def test_junk_chapter_list(self):
        first_line = JUNK[:JUNK.index(b"\n")]
        self.assertLess(first_line.count(b":"), 3)
        rows = [
            ("no time code in the first line: the list is empty", JUNK, 0, None,
             {"chapters_dvdlab.wbp": PROJECT_WITHOUT_MARKERS}),
            ("a time code of junk fields", b"\xe4\x00\x01:\x1b:\x7f:\xfc\r\n" + JUNK, 1,
             convert_error(b"\xe4\x00\x01"), {}),
        ]
        for title, chapters, status, error, created in rows:
            with self.subTest(title):
                self.clear()
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", chapters)
                before = self.files()
                run = self.run_chapmark("-r", "chapters.txt")
                if error is None:
                    self.assert_long_line_noted(run, self.dir / "chapters.txt",
                                                first_line.replace(b"\r", b""))
                    self.assertEqual((b"", status), (run.stderr, run.status))
                else:
                    self.assert_run(run, status=status, error=error)
                self.assert_files(before, created)


class EncodingTest(FaultTestCase):
    def test_utf16_text_is_refused(self):
        # What Windows editors save as "Unicode": UTF-16 with its byte-order mark, and UTF-32
        # little-endian, which starts alike. Taken a byte at a time it was junk: an empty chapter
        # list, or ASCII lines among UTF-16 bytes. The forward run makes its chapter list before
        # it reads the project, so the list stays empty, as for any project that fails; the
        # reverse run refuses a text before it says whether there is a project, and makes nothing.
        encodings = ["utf-16-le", "utf-16-be", "utf-32-le"]
        rows = [
            (["movie.wbp"], "movie.wbp", {}, {"movie_chapters.txt": b""}),
            (["-r", "chapters.txt"], "chapters.wbp", {"chapters.txt": CHAPTERS}, {}),
            (["-r", "chapters.txt"], "chapters.txt", {"chapters.wbp": PROJECT}, {}),
            (["-r", "chapters.txt"], "chapters.txt", {}, {}),
        ]
        for encoding in encodings:
            for args, encoded, others, created in rows:
                with self.subTest(encoding=encoding, args=args, encoded=encoded,
                                  others=list(others)):
                    self.clear()
                    text = PROJECT if encoded.endswith(".wbp") else CHAPTERS
                    self.write(encoded, ("\ufeff" + text.decode()).encode(encoding))
                    for name, content in others.items():
                        self.write(name, content)
                    before = self.files()
                    run = self.run_chapmark(*args)
                    self.assert_run(run, status=1, error=utf16_text(self.dir / encoded))
                    self.assert_files(before, created)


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
                run = self.run_chapmark("-r", "chapters.txt")
                if output == PROJECT_WITHOUT_MARKERS:
                    # The line that ended the list is shown by its start and its end.
                    self.assert_long_line_noted(run, self.dir / "chapters.txt", chapters)
                    self.assertEqual((b"", 0), (run.stderr, run.status))
                else:
                    self.assert_run(run)
                self.assert_files(before, {"chapters_dvdlab.wbp": output})

    def test_a_long_field_in_the_report_is_cut_in_the_middle(self):
        # The report keeps its lines and its message and holds 1024 bytes: the field loses its
        # middle, marked "...", and keeps its start (the 1s) and its end (the 2s).
        rows = [
            ("a marker field of 2000 digits", ["movie.wbp"],
             {"movie.wbp": b"[Ruler]\r\nMarkerPosition0=" + b"1" * 1000 + b"2" * 1000 +
              b" \r\n"}, {"movie_chapters.txt": b""}),
            ("a frames field of 50 MB", ["-r", "chapters.txt"],
             {"chapters.wbp": PROJECT,
              "chapters.txt": b"00:00:01:" + b"1" * (FIFTY_MB // 2) + b"2" * (FIFTY_MB // 2) +
              b"\r\n"}, {}),
        ]
        for title, args, inputs, created in rows:
            with self.subTest(title):
                self.clear()
                for name, content in inputs.items():
                    self.write(name, content)
                before = self.files()
                run = self.run_chapmark(*args)
                self.assertEqual((b"", 1), (run.stdout, run.status))
                self.assert_report(CUT_FIELD_REPORT, run.stderr)
                self.assertEqual(1024, len(run.stderr))
                start, end = CUT_FIELD_REPORT.fullmatch(run.stderr).groups()
                self.assertLessEqual(abs(len(start) - len(end)), 1)
                self.assert_files(before, created)

    def require_memory_limit(self, size):
        """Skips unless the program starts in `size` bytes of address space."""
        probe = self.run_chapmark("-v", child_setup=functools.partial(limit_address_space, size))
        if probe.status != 0:
            self.skipTest(f"the program does not start in {size} bytes of address space (a "
                          f"sanitizer's reserve?): {probe.stderr[:200]!r}")

    def test_input_larger_than_128_mib_is_refused(self):
        # Sparse files, which say their size before a byte is read. A project that is refused so
        # cannot be read: the forward run leaves its empty chapter list, as for any such project.
        rows = [
            (["big.wbp"], "big.wbp", {}, {"big_chapters.txt": b""}),
            (["-r", "big.txt"], "big.wbp", {"big.txt": CHAPTERS}, {}),
            (["-r", "big.txt"], "big.txt", {"big.wbp": PROJECT}, {}),
        ]
        for args, huge, others, created in rows:
            with self.subTest(args=args, huge=huge):
                self.clear()
                for name, content in others.items():
                    self.write(name, content)
                before = self.files()
                with open(self.dir / huge, "wb") as file:
                    file.truncate(LARGEST_INPUT + 1)
                run = self.run_chapmark(*args)
                self.assert_run(run, status=1, error=too_large(self.dir / huge))
                self.assertEqual(LARGEST_INPUT + 1, (self.dir / huge).stat().st_size)
                (self.dir / huge).unlink()
                self.assert_files(before, created)

    def test_endless_input_under_a_memory_limit_is_refused_at_the_bound(self):
        self.skip_under_launcher("/dev/zero is a POSIX device")
        limit_memory = functools.partial(limit_address_space, ADDRESS_SPACE)
        self.require_memory_limit(ADDRESS_SPACE)
        rows = [
            (["z.wbp"], "z.wbp", {"z_chapters.txt": b""}),
            (["-r", "z.txt"], "z.wbp", {}),
            (["-r", "z.txt"], "z.txt", {}),
        ]
        for args, endless, created in rows:
            with self.subTest(args=args, endless=endless):
                self.clear()
                self.write("z.txt", CHAPTERS)
                (self.dir / endless).unlink(missing_ok=True)
                self.symlink(endless, "/dev/zero")
                before = self.files()
                run = self.run_chapmark(*args, child_setup=limit_memory)
                self.assert_run(run, status=1, error=too_large(self.dir / endless))
                self.assert_files(before, created)

    def test_a_long_field_under_any_memory_limit_is_reported_in_the_programs_words(self):
        # Whatever memory is left, a run on a field of 10 MB ends with a report: the field's,
        # cut to 1024 bytes, or, where not even the project could be read, the lack of memory.
        # Making the report copies no part of the field it does not show, so no limit between
        # those ends the run in the words of the C++ runtime.
        self.skip_under_launcher("an address space limit is a POSIX resource limit")
        limits = range(16 << 20, 136 << 20, 8 << 20)
        self.require_memory_limit(limits[0])
        field = b"1" * 5_000_000 + b"2" * 5_000_000
        project = b"[Ruler]\r\nMarkerPosition0=" + field + b" \r\n"
        out_of_memory = report_pattern(*OUT_OF_MEMORY)
        for limit in limits:
            with self.subTest(limit=limit):
                self.clear()
                self.write("movie.wbp", project)
                before = self.files()
                run = self.run_chapmark("movie.wbp",
                                        child_setup=functools.partial(limit_address_space, limit))
                self.assertEqual((b"", 1), (run.stdout, run.status), run.stderr[:200])
                if out_of_memory.fullmatch(run.stderr) is None:
                    self.assert_report(CUT_FIELD_REPORT, run.stderr)
                    self.assertEqual(1024, len(run.stderr))
                self.assert_files(before, {"movie_chapters.txt": b""})
        # The most room of all is plenty.
        self.assert_report(CUT_FIELD_REPORT, run.stderr)

    def test_any_input_within_the_bounds_converts_under_1_gb(self):
        # Line breaks alone cost a project or a list the most memory for their bytes; a project
        # of as many key lines as it may hold and of as many bytes costs the most of all.
        # Within the bounds a run finishes, or refuses the input in its own words; past them it
        # names the bound. Never is it killed, nor out of memory.
        self.skip_under_launcher("an address space limit is a POSIX resource limit")
        self.require_memory_limit(GIGABYTE)
        limit = functools.partial(limit_address_space, GIGABYTE)
        keys = b"[Ruler]\n" + b"".join(b"K%07d=%s\n" % (n, b"7" * 53)
                                       for n in range(MOST_PROJECT_LINES - 1))
        # Line breaks alone are no project with markers, as the run says.
        no_markers = no_marker_section_note(self.dir / "big.wbp")
        rows = [
            (["big.wbp"], "big.wbp", b"\n" * MOST_PROJECT_LINES, None, {"big_chapters.txt": b""},
             no_markers),
            (["big.wbp"], "big.wbp", keys[:LARGEST_INPUT], None, {"big_chapters.txt": b""}, b""),
            (["big.wbp"], "big.wbp", b"\n" * (MOST_PROJECT_LINES + 1), MOST_PROJECT_LINES,
             {"big_chapters.txt": b""}, b""),
            (["-r", "big.txt", "-p", "project.wbp"], "project.wbp", keys[:LARGEST_INPUT], None,
             {"big_dvdlab.wbp": keys[:LARGEST_INPUT] + b"MarkerNo=0\n"}, b""),
            (["-r", "big.txt"], "big.txt", b"\n" * (MOST_LIST_LINES + 1), MOST_LIST_LINES, {}, b""),
        ]
        for format_name in ("dvdlab", "ffmetadata", "ogm", "webvtt", "youtube", "mp4chaps"):
            rows.append((["-r", "-f", format_name, "big.txt"], "big.txt",
                         b"\n" * MOST_LIST_LINES, None, None, None))
        for args, name, content, bound, created, stdout in rows:
            with self.subTest(args=args, bytes=len(content)):
                self.clear()
                self.write("big.txt", b"")
                self.write(name, content)
                before = self.files()
                run = self.run_chapmark(*args, child_setup=limit)
                if bound is not None:
                    self.assert_run(run, status=1, error=(
                        "EInOutError", b"'" + report_bytes(program_path(self.dir / name)) +
                        b"' hat mehr als %d Zeilen." % bound))
                elif created is not None:
                    self.assert_run(run, stdout=stdout)
                if created is not None:
                    self.assert_files(before, created)
                else:
                    self.assertIn(run.status, (0, 1))
                    self.assertNotIn(b"EOutOfMemory", run.stderr)
                    self.assertTrue(run.status == 0 or run.stderr.startswith(
                        report_head("EConvertError")), run.stderr[:300])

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


class ReportLinesTest(FaultTestCase):
    def test_line_breaks_of_the_users_keep_the_report_three_lines(self):
        known = b"dvdlab, ffmetadata, ogm, webvtt, youtube, mp4chaps, podcast, audacity, cue, matroska, resolve, premiere, wbp"
        rows = [(["-f", "a\nb\rc", "movie.wbp"], None, "EConvertError",
                 b"'a\\012b\\015c' ist kein bekanntes Kapitelformat; bekannt sind: " + known +
                 b".")]
        if not LAUNCHER:  # Windows file names hold no line breaks
            rows.append((["-o", "taken\n.txt", "movie.wbp"], "taken\n.txt", "EInOutError",
                         b"'" + program_path(self.dir / "taken").replace(b"taken", b"") +
                         b"taken\\012.txt' gibt es schon; chapmark ersetzt keine Datei."))
        for args, taken, kind, text in rows:
            with self.subTest(args=args):
                self.clear()
                self.write("movie.wbp", PROJECT)
                if taken:
                    self.write(taken, b"")
                before = self.files()
                run = self.run_chapmark(*args)
                self.assert_run(run, status=1, error=(kind, report_bytes(text)))
                self.assertEqual(3, run.stderr.count(LINE_END))
                self.assert_files(before, {})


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

    def test_links_that_lead_to_no_file(self):
        # A link to a directory is no file; any other link is one, which cannot be read when it
        # leads nowhere. The forward run has made its empty chapter list by then.
        rows = [
            ("input", "folder", ["input"], FILE_NOT_FOUND + USAGE, None, {}),
            ("input", "folder", ["-r", "input"], FILE_NOT_FOUND + USAGE, None, {}),
            ("input", "store/missing", ["input"], b"", NOT_FOUND, {"input_chapters.txt": b""}),
            ("input", "store/missing", ["-r", "input"], b"", NOT_FOUND, {}),
            ("input", "input", ["input"], b"", LINK_LOOP, {"input_chapters.txt": b""}),
            ("input", "input", ["-r", "input"], b"", LINK_LOOP, {}),
            ("list.wbp", "store/missing", ["-r", "list.txt"], b"", NOT_FOUND, {}),
            ("list.wbp", "list.wbp", ["-r", "list.txt"], b"", LINK_LOOP, {}),
        ]
        for name, target, args, stdout, error, created in rows:
            with self.subTest(name=name, target=target, args=args):
                self.clear()
                self.prepare()
                (self.dir / "folder").mkdir()
                self.write("list.txt", CHAPTERS)
                self.symlink(name, target)
                before = self.files()
                run = self.run_chapmark(*args)
                self.assert_run(run, stdout=stdout, status=0 if error is None else 1, error=error)
                self.assert_files(before, created)
                self.assert_link(name, target)

    def test_link_at_the_output_name_takes_the_name(self):
        # Wherever it leads, if anywhere: the output goes to the next name, and nothing is written
        # through the link.
        rows = [("to a file", "store/important.txt"), ("dangling", "store/nowhere"),
                ("to itself", None)]
        outputs = ["movie_chapters.txt", "chapters_dvdlab.wbp"]
        for title, target in rows:
            with self.subTest(title):
                self.clear()
                self.prepare()
                self.write("movie.wbp", PROJECT)
                self.write("chapters.wbp", PROJECT)
                self.write("chapters.txt", CHAPTERS)
                for output in outputs:
                    self.symlink(output, target or output)
                before = self.files()
                self.assert_run(self.run_chapmark("movie.wbp"))
                self.assert_run(self.run_chapmark("-r", "chapters.txt"))
                self.assert_files(before, {"movie_chapters-1.txt": PROJECT_CHAPTERS,
                                           "chapters_dvdlab-1.wbp": PROJECT_WITH_NEW_MARKERS})
                for output in outputs:
                    self.assert_link(output, target or output)
                self.assertFalse(os.path.lexists(self.dir / "store/nowhere"))

    def test_dot_dot_after_a_link_leaves_the_link_target(self):
        # link/.. is the directory above the link's target, as the kernel resolves it, not the one
        # that holds the link: the files here are decoys.
        rows = [
            (["link/../movie.wbp"], b"", {"real/movie_chapters.txt": PROJECT_CHAPTERS}),
            (["-r", "link/../chapters.txt"], b"",
             {"real/chapters_dvdlab.wbp": PROJECT_WITH_NEW_MARKERS}),
            (["-r", "link/../lone.txt"], NO_OUTPUT_FILE, {"real/lone_dvdlab.wbp": MARKERS_ONLY}),
            (["link/../absent.wbp"], FILE_NOT_FOUND + USAGE, {}),
        ]
        for args, stdout, created in rows:
            with self.subTest(args=args):
                self.clear()
                (self.dir / "real/sub").mkdir(parents=True)
                self.symlink("link", "real/sub")
                self.write("real/movie.wbp", PROJECT)
                self.write("real/chapters.txt", CHAPTERS)
                self.write("real/chapters.wbp", PROJECT)
                self.write("real/lone.txt", CHAPTERS)
                decoy = b"[Ruler]\r\nMarkerPosition0=90000 \r\n"
                for name in ("movie.wbp", "chapters.wbp", "lone.wbp", "absent.wbp"):
                    self.write(name, decoy)
                self.write("chapters.txt", chapter_lines("00:00:05:00"))
                self.write("movie_chapters.txt", b"mine\r\n")
                before = self.files()
                self.assert_run(self.run_chapmark(*args), stdout=stdout)
                self.assert_files(before, created)

    def test_empty_chapter_list_changed_while_the_run_works_is_left_alone(self):
        # Another process does something to the empty chapter list while the run reads its
        # project, held there by a FIFO: whatever holds the name then stays as it is, and the
        # complete list goes to the next name, made whole with the bits of a new file.
        def replace_with(make):
            def replace(path):
                path.unlink()
                make(path)
            return replace

        def empty_file_open_to_all(path):
            path.write_bytes(b"")
            path.chmod(0o666)

        rows = [
            ("removed", lambda path: path.unlink()),
            ("renamed", lambda path: path.rename(path.with_name("moved.txt"))),
            ("written to", lambda path: path.write_bytes(b"mine\r\n")),
            ("replaced by another empty file, open to all", replace_with(empty_file_open_to_all)),
            ("replaced by a link to a file",
             replace_with(lambda path: path.symlink_to("../victim/notes.ini"))),
            ("replaced by a directory", replace_with(lambda path: path.mkdir())),
        ]
        output = self.dir / "work/c_chapters.txt"
        for title, change in rows:
            with self.subTest(title):
                self.clear()
                self.write("victim/notes.ini", b"[Mine]\r\nKeep=1\r\n")
                (self.dir / "work").mkdir()
                project = self.fifo_list("work/c.wbp")
                process = self.start_chapmark("work/c.wbp", child_setup=lambda: os.umask(0o077))
                project.feed(PROJECT[:10], process)
                self.assertEqual(b"", output.read_bytes(),
                                 "the empty chapter list is made before the project is read")
                change(output)
                changed = os.lstat(output) if os.path.lexists(output) else None
                before = self.files()
                project.end(PROJECT[10:])
                self.assert_run(self.finish_chapmark(process))
                self.assert_files(before, {"work/c_chapters-1.txt": PROJECT_CHAPTERS})
                self.assertEqual(0o600, stat.S_IMODE(os.stat(output.with_name(
                    "c_chapters-1.txt")).st_mode))
                if changed is not None:
                    now = os.lstat(output)
                    self.assertEqual((changed.st_ino, changed.st_mode),
                                     (now.st_ino, now.st_mode))

    def test_name_taken_while_the_run_works_is_left_alone(self):
        # Another process puts something at the output name while the run reads its chapter list,
        # held there by a FIFO: the project goes to the next name, complete.
        rows = [
            ("a link to a file", lambda path: path.symlink_to("../victim/notes.ini")),
            ("a dangling link", lambda path: path.symlink_to("../victim/new.ini")),
            ("a file", lambda path: path.write_bytes(b"theirs\r\n")),
        ]
        for title, plant in rows:
            with self.subTest(title):
                self.clear()
                self.write("work/c.wbp", PROJECT)
                self.write("victim/notes.ini", b"[Mine]\r\nKeep=1\r\n")
                chapters = self.fifo_list("work/c.txt")
                process = self.start_chapmark("-r", "work/c.txt")
                chapters.feed(CHAPTERS, process)
                output = self.dir / "work/c_dvdlab.wbp"
                self.assertFalse(os.path.lexists(output),
                                 "the project takes its name before its markers are known")
                plant(output)
                before = self.files()
                chapters.end(b"")
                self.assert_run(self.finish_chapmark(process))
                self.assert_files(before, {"work/c_dvdlab-1.wbp": PROJECT_WITH_NEW_MARKERS})
                self.assertFalse(os.path.lexists(self.dir / "victim/new.ini"))


def enter_deep_folder():
    """Makes the deep folder below the test directory the working folder, a step at a time:
    no absolute name reaches it."""
    for _ in range(DEPTH):
        os.chdir(DEEP_FOLDER)


class DeepFolderTest(FaultTestCase):
    """A working folder deeper than PATH_MAX: the kernel opens no absolute name of a file in it,
    but resolves the names the user gives against the folder itself. The test reaches the folder
    through folder descriptors, as the program reaches it through its working folder."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("Windows keeps its working folder within MAX_PATH")
        # A descriptor for the test directory and for each folder on the way down, the deepest
        # last.
        self.top = parent = os.open(self.dir, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, parent)
        self.levels = []
        for _ in range(DEPTH):
            os.mkdir(DEEP_FOLDER, dir_fd=parent)
            parent = os.open(DEEP_FOLDER, os.O_RDONLY | os.O_DIRECTORY, dir_fd=parent)
            self.addCleanup(os.close, parent)
            self.levels.append(parent)
        self.deep = parent
        self.deep_name = os.path.join(os.path.realpath(self.dir), *[DEEP_FOLDER] * DEPTH)
        self.assertGreater(len(self.deep_name), os.pathconf(self.dir, "PC_PATH_MAX"))
        # Runs after the tests, before the test directory goes.
        self.addCleanup(self.open_levels)

    def open_levels(self):
        for level in self.levels:
            os.fchmod(level, 0o755)

    def prepare(self, inputs):
        """Empties the deep folder and puts `inputs` there; returns the files it then holds."""
        self.open_levels()
        for name in os.listdir(self.deep):
            os.unlink(name, dir_fd=self.deep)
        for name, content in inputs.items():
            fd = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644, dir_fd=self.deep)
            with open(fd, "wb") as file:
                file.write(content)
        return self.deep_files()

    def deep_files(self):
        """The deep folder's files by name with their bytes."""
        files = {}
        for name in os.listdir(self.deep):
            fd = os.open(name, os.O_RDONLY | os.O_NOFOLLOW, dir_fd=self.deep)
            with open(fd, "rb") as file:
                files[name] = file.read()
        return files

    def test_conversions_open_files_by_the_names_given(self):
        rows = [
            (["movie.wbp"], {"movie.wbp": PROJECT, "movie_chapters.txt": b"mine\r\n"}, b"",
             {"movie_chapters-1.txt": PROJECT_CHAPTERS}),
            # Before, an existing project was not found, and the new one could not be made.
            (["-r", "chapters.txt"], {"chapters.txt": CHAPTERS, "chapters.wbp": PROJECT}, b"",
             {"chapters_dvdlab.wbp": PROJECT_WITH_NEW_MARKERS}),
            (["-r", "chapters.txt"], {"chapters.txt": CHAPTERS}, NO_OUTPUT_FILE,
             {"chapters_dvdlab.wbp": MARKERS_ONLY}),
            (["absent.wbp"], {}, FILE_NOT_FOUND + USAGE, {}),
        ]
        for args, inputs, stdout, created in rows:
            with self.subTest(args=args, inputs=list(inputs)):
                before = self.prepare(inputs)
                run = self.run_chapmark(*args, child_setup=enter_deep_folder)
                self.assert_run(run, stdout=stdout)
                self.assertEqual({**before, **created}, self.deep_files())
                for parent in [self.top] + self.levels[:-1]:
                    self.assertEqual([DEEP_FOLDER], os.listdir(parent))

    def test_messages_name_a_file_by_its_absolute_name_where_it_can_be_made(self):
        # A folder on the way that may be searched but not read hides the names above it from
        # the one who works below: the absolute name cannot be made, and the name as given
        # stands in. Otherwise the report names the file by the whole of its absolute name,
        # which it cuts in the middle.
        self.require_ordinary_user()
        output = "chapters_dvdlab.wbp"
        absolute = os.fsencode(os.path.join(self.deep_name, output))
        cut = re.compile(re.escape(report_head("EIniFileException")) + rb"[0-9A-F]{8}\." +
                         re.escape(LINE_END) + rb"In (.+)\.\.\.(.+) kann nicht geschrieben " +
                         rb"werden\." + re.escape(LINE_END * 2))
        inputs = {"chapters.txt": CHAPTERS, "chapters.wbp": PROJECT}
        for hidden in (False, True):
            with self.subTest(absolute_name_hidden=hidden):
                before = self.prepare(inputs)
                if hidden:
                    os.fchmod(self.levels[DEPTH // 2], 0o311)
                os.fchmod(self.deep, 0o555)
                run = self.run_chapmark("-r", "chapters.txt", unprivileged=True,
                                        child_setup=enter_deep_folder)
                if hidden:
                    self.assert_run(run, status=1, error=(
                        "EIniFileException",
                        b"In " + output.encode() + b" kann nicht geschrieben werden."))
                else:
                    self.assertEqual((b"", 1), (run.stdout, run.status))
                    self.assert_report(cut, run.stderr)
                    self.assertEqual(1024, len(run.stderr))
                    head, tail = cut.fullmatch(run.stderr).groups()
                    self.assertTrue(absolute.startswith(head) and absolute.endswith(tail),
                                    run.stderr)
                self.assertEqual(before, self.deep_files())
                os.fchmod(self.deep, 0o777)
                self.assert_run(self.run_chapmark("-r", "chapters.txt", unprivileged=True,
                                                  child_setup=enter_deep_folder))
                self.assertEqual({**before, output: PROJECT_WITH_NEW_MARKERS},
                                 self.deep_files())
