"""Runs the built chapmark in a fresh temporary directory and checks what it leaves behind.

The program comes from CTest (CHAPMARK_PROGRAM) and may run through a launcher such as wine
(CHAPMARK_LAUNCHER), so the same cases test a native and a Windows build.
"""

import fcntl
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from pathlib import Path

PROGRAM = os.environ.get("CHAPMARK_PROGRAM", "")
# The variables that a run of the program does not inherit unless a test sets them.
UNSET_FOR_RUNS = ("POSIXLY_CORRECT", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
LAUNCHER = shlex.split(os.environ.get("CHAPMARK_LAUNCHER", ""))
MODULE = os.path.basename(PROGRAM).encode()

# How long a run may take before it counts as hanging. Not a measure of speed: the longest case
# takes seconds.
HANG = 120

# Root passes every permission test, so a case about permissions runs the program as nobody.
UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]

# A launcher runs the Windows build, whose console gets the bytes Windows programs have always
# written there: the messages in the ANSI code page 1252, the usage text and the error report
# converted to the OEM code page 850 (the user's bytes in them too), every line ended by CR LF.
# On POSIX the console gets the program's words in UTF-8, the user's bytes exactly as they came
# and LF alone.
WINDOWS = bool(LAUNCHER)
LINE_END = b"\r\n" if WINDOWS else b"\n"


def words(text):
    """The program's words `text` as its usage text and error report show them."""
    return text.encode("cp850" if WINDOWS else "utf-8")


def message(text):
    """The program's words `text` as its messages on standard output show them."""
    return text.encode("cp1252" if WINDOWS else "utf-8")


def report_bytes(data):
    """The user's bytes `data` as they stand in an error report."""
    return data.decode("cp1252").encode("cp850") if WINDOWS else data


def console_line(data):
    """`data` and the line end, a line as the console shows it."""
    return data + LINE_END


FILE_NOT_FOUND = console_line(b"Datei nicht gefunden bzw. nicht angegeben!")
NO_OUTPUT_FILE = console_line(b"Ausgabedatei existiert nicht")
TITLES_DROPPED = console_line(b"Das Format wbp kennt keine Kapiteltitel; die Titel entfallen.")
UNKNOWN_OPTION = console_line(b"Unknown option!")
VERSION = b"0.5.0.3 beta"

# The usage text as the console shows it: the golden file of the unit tests, written for a file
# with the program named "chapmark", with the program's file name in its place.
_USAGE_GOLDEN = Path(__file__).resolve().parent.parent / "data" / "help" / (
    "usage-windows.golden" if WINDOWS else "usage-posix.golden")
USAGE = re.sub(rb"(?m)^    chapmark ", lambda _: b"    " + report_bytes(MODULE) + b" ",
               _USAGE_GOLDEN.read_bytes())

OVERFLOW = "EIntOverflow", words("Integer\u00fcberlauf.")
RANGE_ERROR = "ERangeError", words("Fehler bei Bereichspr\u00fcfung.")


def convert_error(field):
    """The error of `field`, the user's bytes, which the message quotes."""
    return "EConvertError", (b"'" + report_bytes(field) +
                             words("' ist kein g\u00fcltiger Integerwert."))


def bad_list_line(number, line, shape):
    """The error of the line numbered `number`, `line`, the user's bytes, of a list whose lines
    look like `shape`."""
    return "EConvertError", (words(f"Zeile {number}: '") + report_bytes(line) +
                             words("' ist keine g\u00fcltige Zeile dieser Kapitelliste; eine "
                                   "Zeile sieht so aus: " + shape + "."))


def named(path):
    """How a message names the input `path`: standard input by its bytes, b"-", and a file by
    its absolute path."""
    return path if isinstance(path, bytes) else program_path(path)


def list_ended_note(path, number, line, time_codes, drop_frame_label=False):
    """The note of the DVD list at `path` (`named`) that ended at its line numbered `number`,
    `line` (the user's bytes as the note shows them), after `time_codes` time codes; for a
    drop-frame label it names -n."""
    codes = "Zeitcode" if time_codes == 1 else "Zeitcodes"
    note = (b"'" + named(path) + message(f"', Zeile {number}: '") + line +
            message("' ist kein Zeitcode HH:MM:SS:FF; dort endet die Kapitelliste mit "
                    f"{time_codes} gelesenen {codes}"))
    if drop_frame_label:
        note += message("; Drop-Frame-Labels HH:MM:SS;FF liest chapmark mit der Option -n")
    return console_line(note + b".")


def no_marker_section_note(path):
    """The note of the input at `path` (`named`) given as a project that has no Ruler
    section."""
    return console_line(b"'" + named(path) +
                        message("' hat keinen Abschnitt [Ruler] und damit keine Marker; die "
                                "Ausgabe hat keine Kapitel."))


# The note of an ffmpeg metadata file whose last chapter ends where it starts.
LAST_CHAPTER_EMPTY = console_line(message(
    "Ohne Filml\u00e4nge (Option -d) endet das letzte Kapitel, wo es beginnt; MKV-Player zeigen "
    "es leer."))


def dropped_label(line):
    """The error of the drop-frame label `line`, the user's bytes, that the count skips."""
    return "EConvertError", (b"'" + report_bytes(line) +
                             words("' ist keine g\u00fcltige Zeile dieser Kapitelliste; die "
                                   "Bilder ;00 und ;01 gibt es nur in Minuten, die durch 10 "
                                   "teilbar sind."))


def label_out_of_range(line):
    """The error of the drop-frame label `line`, the user's bytes, whose field lies outside the
    labels of a minute or a second."""
    return "EConvertError", (b"'" + report_bytes(line) +
                             words("' ist keine g\u00fcltige Zeile dieser Kapitelliste; ein "
                                   "Drop-Frame-Label z\u00e4hlt Minuten und Sekunden von 00 bis "
                                   "59, Bilder von 00 bis 29, und keines ist negativ."))


def report_head(kind):
    """The start of the report's first line, up to its eight hex digits."""
    return b"Exception " + kind.encode() + b" in Modul " + report_bytes(MODULE) + b" bei "


def report_pattern(kind, message):
    """The error report on standard error, its eight hex digits matched by pattern."""
    return re.compile(re.escape(report_head(kind)) + rb"[0-9A-F]{8}\." + re.escape(LINE_END) +
                      re.escape(message) + re.escape(LINE_END * 2))


def program_path(path):
    """An absolute path as the program names it in a message: the folder with its links
    resolved, as the current directory is; under wine the host's root is the drive Z:, and
    names come in the ANSI code page."""
    path = Path(path)
    text = os.path.join(os.path.realpath(path.parent), path.name)
    return ("Z:" + text.replace("/", "\\")).encode("cp1252") if WINDOWS else os.fsencode(text)


def chapter_lines(*codes):
    return b"".join(code.encode() + b"\r\n" for code in codes)


def time_code_of_frame(frame):
    """The chapter line, CR LF included, of a non-negative frame count."""
    return b"%02d:%02d:%02d:%02d\r\n" % (frame // 90000, frame // 1500 % 60, frame // 25 % 60,
                                         frame % 25)


# Under wine, a loaded machine now and then ends a run with a failure status and not one byte
# on either stream. The program never does that: a failed run always leaves its report on
# standard error. Such a run never reached the program and is made again, a few times at most.
LAUNCH_ATTEMPTS = 3


def never_reached_program(completed):
    return completed.returncode != 0 and not completed.stdout and not completed.stderr


class Run:
    def __init__(self, stdout, stderr, status):
        self.stdout = stdout
        self.stderr = stderr
        self.status = status


class FifoList:
    """A chapter list, or a project, that the program reads from a FIFO held open here, so that
    a run can be stopped inside its reading: it takes what `feed` gives and then waits for more,
    until `close` ends the input."""

    def __init__(self, path):
        os.mkfifo(path)
        # Open for both ends: the open waits for no reader, and the list ends only at `close`.
        self._fd = os.open(path, os.O_RDWR)

    def feed(self, data, process):
        """Writes `data` and returns once the program `process` has read all of it."""
        os.write(self._fd, data)
        deadline = time.monotonic() + HANG
        while self._unread():
            if process.poll() is not None:
                raise AssertionError(f"the run ended with status {process.returncode} "
                                     "before it read its input")
            if time.monotonic() > deadline:
                raise AssertionError("the run does not read its input")
            time.sleep(0.01)

    def end(self, data):
        """Writes `data`, the rest of the list, and ends it."""
        os.write(self._fd, data)
        self.close()

    def close(self):
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1

    def _unread(self):
        return struct.unpack("i", fcntl.ioctl(self._fd, termios.FIONREAD, b"\0" * 4))[0]


class CliTestCase(unittest.TestCase):
    """Each test runs in a directory of its own; every file there is checked afterwards."""

    maxDiff = None

    def setUp(self):
        if not PROGRAM:
            self.fail("CHAPMARK_PROGRAM names no program")
        self._tmp = tempfile.TemporaryDirectory(prefix="chapmark-cli-")
        self.dir = Path(self._tmp.name)
        self.addCleanup(self._tmp.cleanup)

    def write(self, name, content):
        path = self.dir / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
        return path

    def clear(self):
        """Empties the test directory for the next case."""
        for path in sorted(self.dir.rglob("*"), reverse=True):
            if path.is_dir() and not path.is_symlink():
                path.rmdir()
            else:
                path.unlink()

    def files(self):
        """Every regular file below the test directory, by relative name, with its bytes."""
        return {
            path.relative_to(self.dir).as_posix(): path.read_bytes()
            for path in sorted(self.dir.rglob("*"))
            if path.is_file() and not path.is_symlink()
        }

    def fifo_list(self, name):
        """A `FifoList` at `name`, closed when the test ends."""
        self.skip_under_launcher("a FIFO is a POSIX device")
        fifo = FifoList(self.dir / name)
        self.addCleanup(fifo.close)
        return fifo

    def require_tool(self, name):
        """The path of the program `name` that reads or writes what chapmark makes (ffprobe,
        mkvmerge, node, ...). Skips when it is missing, unless CHAPMARK_REQUIRE_REAL_TOOLS is
        set, as CI sets it: there a missing tool fails the test."""
        path = shutil.which(name)
        if path is None:
            self.lack_real_tool(f"{name} is missing")
        return path

    def lack_real_tool(self, reason):
        """Skips for `reason`, a real tool that is not here or not named, unless
        CHAPMARK_REQUIRE_REAL_TOOLS is set, as CI sets it: there the test fails."""
        if os.environ.get("CHAPMARK_REQUIRE_REAL_TOOLS"):
            self.fail(f"{reason}, and CHAPMARK_REQUIRE_REAL_TOOLS asks for it")
        self.skipTest(reason)

    def skip_under_launcher(self, reason):
        if LAUNCHER:
            self.skipTest(f"{reason}; the program runs through {LAUNCHER[0]}")

    def require_ordinary_user(self):
        """Skips unless the program can run with an ordinary user's rights in the test
        directory: as root through setpriv, which needs the directory opened to nobody."""
        if os.geteuid() != 0:
            return
        self.skip_under_launcher("setpriv cannot hand a launcher's prefix to the user nobody")
        if shutil.which(UNPRIVILEGED[0]) is None:
            self.skipTest("running as root without setpriv: no way to drop the rights")
        self.dir.chmod(0o777)
        probe = subprocess.run(UNPRIVILEGED + ["test", "-x", PROGRAM, "-a", "-w", str(self.dir)],
                               capture_output=True, check=False)
        if probe.returncode != 0:
            self.skipTest(f"nobody cannot run {PROGRAM} in {self.dir}: {probe.stderr!r}")

    def command(self, *args, unprivileged=False, program=PROGRAM, wrapper=()):
        prefix = UNPRIVILEGED if unprivileged and os.geteuid() == 0 else []
        return [*wrapper] + prefix + LAUNCHER + [str(program), *args]

    @staticmethod
    def environment(env=None):
        """The environment of a run: the test's own, without what changes the program's
        behaviour (POSIXLY_CORRECT, and the locale variables that choose its language: the
        program speaks German unless a test asks otherwise), then `env`."""
        environment = {k: v for k, v in os.environ.items() if k not in UNSET_FOR_RUNS}
        environment.update(env or {})
        return environment

    def run_chapmark(self, *args, env=None, stdout=subprocess.PIPE, unprivileged=False,
                     child_setup=None, program=PROGRAM, wrapper=(), stdin=None):
        """Runs the program; `stdin` gives the bytes of its standard input (none without),
        `stdout` may name another target, `unprivileged` drops root's
        rights (call `require_ordinary_user` first), `child_setup` is called in the new process
        before the program starts (a umask, a limit), `program` names a copy of it, `wrapper`
        is a command that runs the rest (in a namespace of its own)."""
        for attempt in range(1, LAUNCH_ATTEMPTS + 1):
            try:
                completed = subprocess.run(self.command(*args, unprivileged=unprivileged,
                                                        program=program, wrapper=wrapper),
                                           cwd=self.dir, env=self.environment(env),
                                           stdin=subprocess.DEVNULL if stdin is None else None,
                                           input=stdin, stdout=stdout,
                                           stderr=subprocess.PIPE, preexec_fn=child_setup,
                                           timeout=HANG, check=False)
            except subprocess.TimeoutExpired:
                self.fail(f"the run {args!r} has not ended after {HANG} s")
            if not (LAUNCHER and stdout == subprocess.PIPE and never_reached_program(completed)):
                break
            print(f"{LAUNCHER[0]} gave nothing at all for {args!r} (attempt {attempt}), "
                  "status", completed.returncode, file=sys.stderr)
        return Run(completed.stdout, completed.stderr, completed.returncode)

    def start_chapmark(self, *args, child_setup=None):
        """Starts the program and returns its process, for `finish_chapmark`; a run that the
        test leaves behind is killed. `child_setup` is as for `run_chapmark`."""
        process = subprocess.Popen(self.command(*args), cwd=self.dir, env=self.environment(),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, preexec_fn=child_setup)
        self.addCleanup(self._stop, process)
        return process

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stdout.close()
        process.stderr.close()

    def finish_chapmark(self, process):
        """Waits for a run from `start_chapmark` to end."""
        try:
            stdout, stderr = process.communicate(timeout=HANG)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            self.fail(f"the run {process.args!r} has not ended after {HANG} s")
        return Run(stdout, stderr, process.returncode)

    def assert_run(self, run, stdout=b"", status=0, error=None):
        """Checks the streams byte for byte and the exit status; `error` is (kind, message)."""
        # A wrong standard output says little without the rest of what the run gave.
        self.assertEqual(stdout, run.stdout,
                         f"exit status {run.status}, standard error {run.stderr[:2000]!r}")
        if error is None:
            self.assertEqual(b"", run.stderr)
        else:
            self.assert_report(report_pattern(*error), run.stderr)
        self.assertEqual(status, run.status)

    def assert_report(self, pattern, stderr):
        """Standard error holds the report and nothing else."""
        if pattern.fullmatch(stderr) is None:
            self.fail(f"standard error {stderr[:2000]!r} is not the report {pattern.pattern!r}")

    def assert_files(self, before, created):
        """The directory holds exactly the files of `before`, unchanged, and `created`."""
        self.assertEqual({**before, **created}, self.files())
