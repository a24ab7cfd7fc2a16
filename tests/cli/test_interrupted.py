"""A conversion killed at any moment of its work never leaves a part of its output: the new
project is absent or complete, the chapter list absent, empty or complete. The inputs stay as
they were, and nothing is left beside them that a user could take for output."""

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
FILE_OPERATIONS = ("openat,write,fchmod,close,link,linkat,rename,renameat,renameat2,unlink,"
                   "unlinkat")
CALL = re.compile(r"[0-9]+ +([a-z0-9_]+)\(")

# The hidden name that the whole chapter list takes for the moment before it replaces the
# empty one, since a file without a name cannot be renamed over another. A new project needs
# no such name, so a killed reverse run leaves nothing.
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
    """The chapter list, the project, the complete output of the reverse conversion with that
    project beside the list and without it, and the project's own chapter list."""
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
    listed = b"".join(time_code_of_frame(n) for n in range(MARKERS))
    return chapters, project, copied, made, listed


class Outcomes:
    """Counts what the killed runs left, for the note on standard error."""

    def __init__(self, allowed, temporary):
        self.allowed = allowed
        self.temporary = temporary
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
        chapters, project, copied, made, listed = fixture()
        self.write("movie.txt", chapters)
        # (title, arguments, project, standard output, output, its complete bytes, what else
        # it may hold, whether a temporary file may stay)
        self.rows = [
            ("reverse, project beside the list", ["-r", "movie.txt"], {"movie.wbp": project},
             b"", "movie_dvdlab.wbp", copied, {}, False),
            ("reverse, no project", ["-r", "movie.txt"], {}, NO_OUTPUT_FILE, "movie_dvdlab.wbp",
             made, {}, False),
            ("forward", ["movie.wbp"], {"movie.wbp": project}, b"", "movie_chapters.txt", listed,
             {b"": "empty"}, True),
        ]

    def check_kills(self, kill_runs):
        """For each row, checks a whole run, then lets `kill_runs(args, duration, check)` kill
        runs, `duration` being the time the whole run took, and call `check()` after each."""
        for (title, args, project_file, stdout, output, complete, intermediate,
             temporary) in self.rows:
            with self.subTest(title):
                self.remove_all_but({"movie.txt"})
                for name, content in project_file.items():
                    self.write(name, content)
                inputs = self.files()
                started = time.monotonic()
                run = self.run_chapmark(*args)
                duration = time.monotonic() - started
                self.assert_run(run, stdout=stdout)
                self.assert_files(inputs, {output: complete})
                self.remove_all_but(inputs)
                outcomes = Outcomes({None: "absent", complete: "complete", **intermediate},
                                    temporary)
                kill_runs(args, duration,
                          lambda: self.check_killed_run(inputs, output, outcomes))
                sys.stderr.write(f"\n{title}: {outcomes}\n")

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
        for name, content in files.items():
            self.assertTrue(outcomes.temporary and TEMPORARY.fullmatch(name),
                            f"{name} is left behind")
            outcomes.leftovers["whole" if content in outcomes.allowed else "partial"] += 1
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

        def kill_runs(args, _, check):
            self.assertEqual(0, self.strace("-o", trace, "-e", f"trace={FILE_OPERATIONS}",
                                            *self.command(*args)).returncode)
            check()
            with open(trace, encoding="utf-8", errors="replace") as lines:
                calls = [match[1] for match in map(CALL.match, lines) if match]
            ordinals = collections.Counter()
            for call in calls:
                ordinals[call] += 1
                with self.subTest(call=call, ordinal=ordinals[call]):
                    killed = self.strace("-o", os.devnull, "-e", f"trace={call}", "-e",
                                         f"inject={call}:signal=KILL:when={ordinals[call]}",
                                         *self.command(*args))
                    self.assertEqual(-signal.SIGKILL, killed.returncode, killed.stderr)
                    check()

        self.check_kills(kill_runs)
