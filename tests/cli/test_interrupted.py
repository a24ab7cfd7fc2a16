"""A conversion killed at any moment of its work never leaves a part of its output: the new
project is absent or complete, the chapter list absent, empty or complete. The inputs stay as
they were, and nothing is left beside them but what the README says a killed run may leave."""

import collections
import functools
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness import NO_OUTPUT_FILE, CliTestCase, time_code_of_frame

# Long runs for the kills by time, which then land inside the reading and writing.
MARKERS = 200_000
CHAPTER_LINES = 100_000
# Short runs for the kills at each system call: the calls are the same, only fewer bytes pass.
# Still more than 256 keys, past which the reverse conversion takes every old key away, and
# whole ones, as the long runs have.
SWEEP_MARKERS = 4000
SWEEP_CHAPTER_LINES = 2112
POSITIONS_PER_KEY = 8
HIGHEST_DELETED_KEY = 255
KILLS = 40

CALL = re.compile(r"[0-9]+ +([a-z0-9_]+)\(")

# The hidden name of a temporary file.
TEMPORARY = re.compile(r"\.chapmark-[0-9]+-[0-9]+\.tmp")

# Where a file without a name is linked, a killed run can leave one only inside the exchange of
# the whole chapter list with the empty one (README): from the call that makes the exchange to
# the one that removes the empty list under its hidden name, three system calls.
EXCHANGE_CALLS = 3

HEAD = b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=3\r\n"
TAIL = b"\r\n[Tracks]\r\nCount=1\r\n"


def marker_key(number, positions):
    return b"MarkerPosition%d=" % number + b"".join(b"%d " % p for p in positions) + b"\r\n"


def keys(positions):
    """The marker key lines for `positions`, eight to a key."""
    return [marker_key(k, positions[i:i + POSITIONS_PER_KEY])
            for k, i in enumerate(range(0, len(positions), POSITIONS_PER_KEY))]


@functools.cache
def fixture(markers, chapter_lines):
    """The chapter list, the project, the complete output of the reverse conversion with that
    project beside the list and without it, and the project's own chapter list."""
    frames = [3 * n for n in range(chapter_lines)]
    chapters = b"".join(time_code_of_frame(f) for f in frames)
    new_keys = keys([1200 * f for f in frames])
    marker_count = b"MarkerNo=%d\r\n" % chapter_lines
    old_keys = keys([1200 * n for n in range(markers)])
    project = HEAD + b"".join(old_keys) + b"MarkerNo=%d\r\n" % markers + TAIL
    # A list that reaches key 255 takes every old key away first, so that none of them is read
    # back after the new ones; the new keys then come after the last line of the section, the
    # count where it stood.
    assert HIGHEST_DELETED_KEY < len(new_keys) <= len(old_keys)
    copied = HEAD + marker_count + b"".join(new_keys) + TAIL
    made = b"[Ruler]\r\n" + b"".join(new_keys) + marker_count
    listed = b"".join(time_code_of_frame(n) for n in range(markers))
    return chapters, project, copied, made, listed


def makes_unnamed_files(directory):
    """Whether the file system of `directory` makes files without a name, as chapmark's
    temporary files are where it can (and then links them: as root, from Linux 6.10 on, or
    through /proc, which these tests have)."""
    if not hasattr(os, "O_TMPFILE"):
        return False
    try:
        os.close(os.open(directory, os.O_TMPFILE | os.O_WRONLY, 0o600))
    except OSError:
        return False
    return True


class Outcomes:
    """What killed runs may leave and did leave, for the checks and the note on standard
    error. `complete` is the output's complete bytes, `may_be_empty` whether an empty output is
    one of its states; `unnamed` whether temporary files have no name until they take one."""

    def __init__(self, complete, may_be_empty, unnamed):
        self.allowed = {None: "absent", complete: "complete"}
        if may_be_empty:
            self.allowed[b""] = "empty"
        self.complete = complete
        self.exchanging = may_be_empty and unnamed
        self.unnamed = unnamed
        self.outputs = collections.Counter()
        self.leftovers = collections.Counter()

    def __str__(self):
        return f"outputs {dict(self.outputs)}, temporary files left {dict(self.leftovers)}"

    def leftover(self, output, content):
        """What a temporary file holding `content` beside the output holding `output` is, or
        None when the README allows no such file."""
        if self.exchanging:
            # Inside the exchange: the whole list beside the empty one, or the empty one beside
            # the whole list.
            if (output, content) == (b"", self.complete):
                return "whole beside the empty list"
            if (output, content) == (self.complete, b""):
                return "empty beside the whole list"
            return None
        if self.unnamed:
            return None
        # Named from the start, the temporary file can be left at any point of its writing.
        return "whole" if content == self.complete else "partly written"


class InterruptedRunTest(CliTestCase):
    """Kills by time, as a user would, spread over a whole run; and, where strace can, at the
    entry of every system call the run makes, which no spread of times hits for certain."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("killing the launcher stops the program at no known point")
        self.unnamed = makes_unnamed_files(self.dir)

    def rows(self, markers, chapter_lines):
        """(title, arguments, inputs, standard output, output, its complete bytes, whether it
        is empty before it is whole) for each conversion."""
        chapters, project, copied, made, listed = fixture(markers, chapter_lines)
        return [
            ("reverse, project beside the list", ["-r", "movie.txt"],
             {"movie.txt": chapters, "movie.wbp": project}, b"", "movie_dvdlab.wbp", copied,
             False),
            ("reverse, no project", ["-r", "movie.txt"], {"movie.txt": chapters},
             NO_OUTPUT_FILE, "movie_dvdlab.wbp", made, False),
            ("forward", ["movie.wbp"], {"movie.wbp": project}, b"", "movie_chapters.txt", listed,
             True),
        ]

    def check_kills(self, rows, kill_runs):
        """For each row, checks a whole run, then lets `kill_runs(args, duration, check)` kill
        runs, `duration` being the time the whole run took, and call `check()` after each;
        returns the outcomes of the rows by title."""
        results = {}
        for title, args, inputs, stdout, output, complete, may_be_empty in rows:
            with self.subTest(title):
                self.clear()
                for name, content in inputs.items():
                    self.write(name, content)
                started = time.monotonic()
                run = self.run_chapmark(*args)
                duration = time.monotonic() - started
                self.assert_run(run, stdout=stdout)
                self.assert_files(inputs, {output: complete})
                self.remove_all_but(inputs)
                outcomes = Outcomes(complete, may_be_empty, self.unnamed)
                kill_runs(args, duration,
                          lambda: self.check_killed_run(inputs, output, outcomes))
                sys.stderr.write(f"\n{title}: {outcomes}\n")
                results[title] = outcomes
        return results

    def remove_all_but(self, names):
        for path in self.dir.iterdir():
            if path.name not in names:
                path.unlink()

    def check_killed_run(self, inputs, output, outcomes):
        # Megabytes apart: the messages name what differs, not the bytes.
        files = self.files()
        for name, content in inputs.items():
            self.assertTrue(files.pop(name) == content, f"{name} has changed")
        made = files.pop(output, None)
        self.assertTrue(made in outcomes.allowed, f"{output} is half written")
        outcomes.outputs[outcomes.allowed[made]] += 1
        self.assertLessEqual(len(files), 1, f"left behind: {sorted(files)}")
        for name, content in files.items():
            left = outcomes.leftover(made, content)
            self.assertTrue(TEMPORARY.fullmatch(name) and left is not None,
                            f"{name} ({len(content)} bytes) is left behind beside "
                            f"{outcomes.allowed[made]} {output}")
            outcomes.leftovers[left] += 1
        self.remove_all_but(inputs)

    def test_killed_at_times_spread_over_a_run(self):
        def kill_runs(args, duration, check):
            for kill in range(KILLS + 1):
                delay = duration * kill / KILLS
                with self.subTest(delay=f"{delay:.3f} s"):
                    process = self.start_chapmark(*args)
                    time.sleep(delay)
                    process.kill()
                    process.wait()
                    check()

        self.check_kills(self.rows(MARKERS, CHAPTER_LINES), kill_runs)

    def strace(self, *arguments):
        # LeakSanitizer refuses to run under a tracer; the other sanitizers stay on.
        sanitizer = os.environ.get("ASAN_OPTIONS", "")
        environment = self.environment({"ASAN_OPTIONS": f"{sanitizer}:detect_leaks=0"})
        return subprocess.run(["strace", "-f", "-qq", *arguments], cwd=self.dir, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, check=False)

    def test_killed_at_each_system_call(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        if self.strace("-o", os.devnull, "/bin/true").returncode != 0:
            self.skipTest("strace cannot trace here")
        trace_dir = tempfile.TemporaryDirectory()
        self.addCleanup(trace_dir.cleanup)
        trace = os.path.join(trace_dir.name, "trace")

        def kill_runs(args, _, check):
            self.assertEqual(0, self.strace("-o", trace, *self.command(*args)).returncode)
            check()
            # The first call starts the program; a kill there stops strace's child, not it.
            with open(trace, encoding="utf-8", errors="replace") as lines:
                calls = [match[1] for match in map(CALL.match, lines) if match][1:]
            ordinals = collections.Counter()
            for call in calls:
                ordinals[call] += 1
                with self.subTest(call=call, ordinal=ordinals[call]):
                    killed = self.strace("-o", os.devnull, "-e", f"trace={call}", "-e",
                                         f"inject={call}:signal=KILL:when={ordinals[call]}",
                                         *self.command(*args))
                    self.assertEqual(-signal.SIGKILL, killed.returncode, killed.stderr)
                    check()

        results = self.check_kills(self.rows(SWEEP_MARKERS, SWEEP_CHAPTER_LINES), kill_runs)
        if self.unnamed:
            self.assertLessEqual(sum(results["forward"].leftovers.values()), EXCHANGE_CALLS)
