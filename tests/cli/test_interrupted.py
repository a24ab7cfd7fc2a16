"""A reverse conversion killed at any moment of its work leaves the output project absent, as
the untouched copy of the project, or complete: never half written. Its inputs stay as they
were, and nothing is left beside them that a user could take for output."""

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

MARKERS = 200_000
CHAPTER_LINES = 100_000
POSITIONS_PER_KEY = 8
HIGHEST_DELETED_KEY = 255
KILLS = 40

# The calls by which the program reads, makes, writes, names and removes files; the kills
# land at the entry of each of them.
FILE_OPERATIONS = "openat,write,fchmod,close,link,rename,renameat2,unlink"
CALL = re.compile(r"[0-9]+ +([a-z0-9_]+)\(")

# What a killed run may leave beside the output: a temporary file of its own, hidden, with a
# name no output ever has.
TEMPORARY = re.compile(r"\.chapmark-[0-9]+-[0-9]+\.tmp")

HEAD = b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nZoom=3\r\n"
TAIL = b"\r\n[Tracks]\r\nCount=1\r\n"


def marker_key(number, positions):
    return b"MarkerPosition%d=" % number + b"".join(b"%d " % p for p in positions) + b"\r\n"


def keys(positions):
    """The marker key lines for `positions`, eight to a key."""
    return [marker_key(k, positions[i:i + POSITIONS_PER_KEY])
            for k, i in enumerate(range(0, len(positions), POSITIONS_PER_KEY))]


@functools.cache
def fixture():
    """The chapter list, the project, and the complete output of the reverse conversion with
    that project beside the list and without it."""
    frames = [3 * n for n in range(CHAPTER_LINES)]
    chapters = b"".join(time_code_of_frame(f) for f in frames)
    new_keys = keys([1200 * f for f in frames])
    marker_count = b"MarkerNo=%d\r\n" % CHAPTER_LINES
    old_keys = keys([1200 * n for n in range(MARKERS)])
    project = HEAD + b"".join(old_keys) + b"MarkerNo=%d\r\n" % MARKERS + TAIL
    # Keys 0 to 255 are deleted first, so they come back after the last line of the section;
    # the later ones are written in their old places, and old keys beyond the list stay.
    kept = HIGHEST_DELETED_KEY + 1
    copied = (HEAD + b"".join(new_keys[kept:]) + b"".join(old_keys[len(new_keys):]) +
              marker_count + b"".join(new_keys[:kept]) + TAIL)
    made = b"[Ruler]\r\n" + b"".join(new_keys) + marker_count
    return chapters, project, copied, made


class Outcomes:
    """Counts what the killed runs left, for the note on standard error."""

    def __init__(self, allowed):
        self.allowed = allowed
        self.outputs = collections.Counter()
        self.leftovers = collections.Counter()

    def __str__(self):
        return f"outputs {dict(self.outputs)}, temporary files left {dict(self.leftovers)}"


class InterruptedRunTest(CliTestCase):
    """Kills by time, as a user would, spread over a whole run; and, where strace can, at the
    entry of every file operation the run makes, which no spread of times hits for certain."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("killing the launcher stops the program at no known point")
        chapters, project, copied, made = fixture()
        self.write("movie.txt", chapters)
        self.rows = [
            ("project beside the list", {"movie.wbp": project}, b"", copied,
             {project: "untouched copy"}),
            ("no project", {}, NO_OUTPUT_FILE, made, {}),
        ]

    def check_kills(self, kill_runs):
        """For each row, checks a whole run, then lets `kill_runs(duration, check)` kill runs,
        `duration` being the time the whole run took, and call `check()` after each."""
        for title, project_file, stdout, complete, intermediate in self.rows:
            with self.subTest(title):
                self.remove_all_but({"movie.txt"})
                for name, content in project_file.items():
                    self.write(name, content)
                inputs = self.files()
                started = time.monotonic()
                run = self.run_chapmark("-r", "movie.txt")
                duration = time.monotonic() - started
                self.assert_run(run, stdout=stdout)
                self.assert_files(inputs, {"movie_dvdlab.wbp": complete})
                self.remove_all_but(inputs)
                outcomes = Outcomes({None: "absent", complete: "complete", **intermediate})
                kill_runs(duration, lambda: self.check_killed_run(inputs, outcomes))
                sys.stderr.write(f"\n{title}: {outcomes}\n")

    def remove_all_but(self, names):
        for path in self.dir.iterdir():
            if path.name not in names:
                path.unlink()

    def check_killed_run(self, inputs, outcomes):
        # Megabytes apart: the messages name what differs, not the bytes.
        files = self.files()
        for name, content in inputs.items():
            self.assertTrue(files.pop(name) == content, f"{name} has changed")
        output = files.pop("movie_dvdlab.wbp", None)
        self.assertTrue(output in outcomes.allowed, "the output project is half written")
        outcomes.outputs[outcomes.allowed[output]] += 1
        for name, content in files.items():
            self.assertTrue(TEMPORARY.fullmatch(name), f"{name} is left behind")
            outcomes.leftovers["whole" if content in outcomes.allowed else "partial"] += 1
        self.remove_all_but(inputs)

    def test_killed_at_times_spread_over_a_run(self):
        def kill_runs(duration, check):
            for kill in range(KILLS + 1):
                delay = duration * kill / KILLS
                with self.subTest(delay=f"{delay:.3f} s"):
                    process = subprocess.Popen(self.command("-r", "movie.txt"), cwd=self.dir,
                                               env=self.environment(), stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    time.sleep(delay)
                    process.kill()
                    process.wait()
                    check()

        self.check_kills(kill_runs)

    def strace(self, *arguments):
        # LeakSanitizer refuses to run under a tracer; the other sanitizers stay on.
        sanitizer = os.environ.get("ASAN_OPTIONS", "")
        environment = self.environment({"ASAN_OPTIONS": f"{sanitizer}:detect_leaks=0"})
        return subprocess.run(["strace", "-f", "-qq", *arguments], cwd=self.dir, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, check=False)

    def test_killed_at_each_file_operation(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        if self.strace("-o", os.devnull, "/bin/true").returncode != 0:
            self.skipTest("strace cannot trace here")
        trace_dir = tempfile.TemporaryDirectory()
        self.addCleanup(trace_dir.cleanup)
        trace = os.path.join(trace_dir.name, "trace")

        def kill_runs(_, check):
            self.assertEqual(0, self.strace("-o", trace, "-e", f"trace={FILE_OPERATIONS}",
                                            *self.command("-r", "movie.txt")).returncode)
            check()
            with open(trace, encoding="utf-8", errors="replace") as lines:
                calls = [match[1] for match in map(CALL.match, lines) if match]
            ordinals = collections.Counter()
            for call in calls:
                ordinals[call] += 1
                with self.subTest(call=call, ordinal=ordinals[call]):
                    killed = self.strace("-o", os.devnull, "-e", f"trace={call}", "-e",
                                         f"inject={call}:signal=KILL:when={ordinals[call]}",
                                         *self.command("-r", "movie.txt"))
                    self.assertEqual(-signal.SIGKILL, killed.returncode, killed.stderr)
                    check()

        self.check_kills(kill_runs)
