"""The bytes on the console. POSIX: the program's words in UTF-8, the user's bytes exactly as
they came (on a terminal, their control bytes escaped), LF alone. Windows: the bytes it has always had (code page 850 for the usage text and
the error report, whose user's bytes are converted with them; CR LF). Each case states the
bytes of both; the platform under test picks its own."""

import os
import pty
import re
import select
import shutil
import subprocess
import tty

from harness import (HANG, NO_OUTPUT_FILE, PROGRAM, WINDOWS, CliTestCase, convert_error, program_path,
                     report_bytes, report_head, report_pattern)

# The one line of the usage text with a letter outside ASCII, the "ä" of "gehängt".
USAGE_LINE = {
    False: b"      wird eine Nummer an den Namen geh\xc3\xa4ngt (solange, bis der Namen \n",
    True: b"      wird eine Nummer an den Namen geh\x84ngt (solange, bis der Namen \r\n",
}


class ConsoleBytesTest(CliTestCase):
    def test_usage_and_version_text_in_the_platforms_bytes(self):
        usage = self.run_chapmark("-h").stdout
        self.assertIn(USAGE_LINE[WINDOWS], usage)
        # The sixteen lines of old, the block of the chapter formats and the version line, every
        # line end the platform's.
        self.assertEqual(56, usage.count(b"\n"))
        self.assertEqual(56 if WINDOWS else 0, usage.count(b"\r\n"))
        self.assertEqual(usage.count(b"\r\n"), usage.count(b"\r"))
        version = {False: b"0.5.0.3 beta\n", True: b"0.5.0.3 beta\r\n"}
        self.assertEqual(version[WINDOWS], self.run_chapmark("-v").stdout)

    def test_a_script_takes_the_version_text_as_it_is(self):
        self.skip_under_launcher("a Windows program ends its lines with CR LF")
        script = '[ "$("$0" -v)" = "0.5.0.3 beta" ]'
        self.assertEqual(0, subprocess.run(["sh", "-c", script, PROGRAM], check=False).returncode)

    def test_a_field_in_a_report_keeps_the_users_bytes(self):
        # "Einführung" as a UTF-8 editor saves it, in a folder "Übung".
        self.write("\u00dcbung/movie.wbp", b"[Ruler]\r\nMarkerPosition0=Einf\xc3\xbchrung\r\n")
        before = self.files()
        run = self.run_chapmark("\u00dcbung/movie.wbp")
        message = {
            False: b"'Einf\xc3\xbchrung' ist kein g\xc3\xbcltiger Integerwert.\n\n",
            True: b"'Einf\xc7\xachrung' ist kein g\x81ltiger Integerwert.\r\n\r\n",
        }
        self.assertEqual((b"", 1), (run.stdout, run.status))
        self.assertTrue(run.stderr.endswith(message[WINDOWS]), run.stderr)
        self.assert_files(before, {"\u00dcbung/movie_chapters.txt": b""})

    def test_a_path_in_a_report_keeps_the_users_bytes(self):
        # A directory at the output name makes the report name the path. A folder named in
        # UTF-8, and on POSIX one in Latin-1, which is no UTF-8 at all.
        rows = [(b"\xc3\x9cbung", {False: b"\xc3\x9cbung", True: b"\x9abung"})]
        if not WINDOWS:
            rows.append((b"\xdcbung", {False: b"\xdcbung"}))
        for folder, shown in rows:
            with self.subTest(folder=folder):
                self.clear()
                name = os.fsdecode(folder)
                self.write(f"{name}/c.txt", b"00:00:01:00\r\n")
                (self.dir / name / "c_dvdlab.wbp").mkdir()
                before = self.files()
                run = self.run_chapmark("-r", f"{name}/c.txt")
                separator = b"\\" if WINDOWS else b"/"
                path = (report_bytes(program_path(self.dir)) + separator + shown[WINDOWS] +
                        separator + b"c_dvdlab.wbp")
                self.assertEqual(1, run.status)
                self.assertIn(b"In " + path + b" kann nicht geschrieben werden.", run.stderr)
                self.assert_files(before, {})

    def test_the_programs_file_name_keeps_the_users_bytes(self):
        # The same program under a name with a letter outside ASCII.
        suffix = ".exe" if WINDOWS else ""
        renamed = self.dir / ("pr\u00fcfer" + suffix)
        shutil.copy2(PROGRAM, renamed)
        run = self.run_chapmark("-h", program=renamed)
        shown = {False: b"    pr\xc3\xbcfer -v\n", True: b"    pr\x81fer.exe -v\r\n"}
        self.assertIn(shown[WINDOWS], run.stdout)


# A field that would set the window's title and clear the screen, its letter "ü" in UTF-8, and
# what a terminal gets of it: each control byte as a backslash and three octal digits.
COMMANDING_FIELD = b"1\x1b]0;owned\x07\x1b[2J\xc3\xbc"
COMMANDING_FIELD_ESCAPED = b"1\\033]0;owned\\007\\033[2J\xc3\xbc"


class TerminalTest(CliTestCase):
    """A terminal obeys the control bytes it gets, so on POSIX the user's bytes reach one with
    theirs escaped, each stream asked for itself; a pipe or a file gets them as they came."""

    def setUp(self):
        super().setUp()
        self.skip_under_launcher("a pseudo-terminal is a POSIX device")

    def run_on_terminal(self, *args, on_terminal, program=PROGRAM):
        """Runs the program with each stream named in `on_terminal` ("stdout", "stderr") on a
        pseudo-terminal of its own that passes the bytes as written, the others on pipes. Gives
        what standard output and standard error got, and the exit status."""
        terminals = {name: pty.openpty() for name in on_terminal}
        for _, terminal in terminals.values():
            tty.setraw(terminal)
        streams = {name: terminals[name][1] if name in terminals else subprocess.PIPE
                   for name in ("stdout", "stderr")}
        try:
            process = subprocess.Popen(self.command(*args, program=program), cwd=self.dir,
                                       env=self.environment(), stdin=subprocess.DEVNULL,
                                       **streams)
        finally:
            for _, terminal in terminals.values():
                os.close(terminal)
        shown = {name: b"" for name in terminals}
        open_ends = {controller: name for name, (controller, _) in terminals.items()}
        try:
            # Each terminal is read while the program writes, up to the end of its last writer.
            while open_ends:
                ready = select.select(list(open_ends), [], [], HANG)[0]
                if not ready:
                    self.fail(f"the run {args!r} has written nothing for {HANG} s")
                for controller in ready:
                    try:
                        data = os.read(controller, 4096)
                    except OSError:  # EIO: the program has closed the terminal
                        data = b""
                    if data:
                        shown[open_ends[controller]] += data
                    else:
                        del open_ends[controller]
        finally:
            for controller, _ in terminals.values():
                os.close(controller)
        piped = dict(zip(("stdout", "stderr"), process.communicate(timeout=HANG)))
        return ({name: shown[name] if name in shown else piped[name] for name in piped},
                process.returncode)

    def test_a_quoted_field_reaches_a_terminal_escaped(self):
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=" + COMMANDING_FIELD + b"\r\n")
        before = self.files()
        rows = [
            ("stderr", ("stderr",), COMMANDING_FIELD_ESCAPED),
            ("both", ("stdout", "stderr"), COMMANDING_FIELD_ESCAPED),
            # Standard output on a terminal changes nothing for the report.
            ("stdout", ("stdout",), COMMANDING_FIELD),
        ]
        for title, on_terminal, shown in rows:
            with self.subTest(title):
                self.clear()
                self.write("movie.wbp", before["movie.wbp"])
                streams, status = self.run_on_terminal("movie.wbp", on_terminal=on_terminal)
                self.assertEqual((b"", 1), (streams["stdout"], status))
                self.assert_report(report_pattern(*convert_error(shown)), streams["stderr"])
                self.assert_files(before, {"movie_chapters.txt": b""})

    def test_a_path_in_a_report_reaches_a_terminal_escaped(self):
        # A directory at the output name makes the report name the path.
        self.write("a\x1b[2Jb/c.txt", b"00:00:01:00\r\n")
        (self.dir / "a\x1b[2Jb" / "c_dvdlab.wbp").mkdir()
        streams, status = self.run_on_terminal("-r", "a\x1b[2Jb/c.txt", on_terminal=("stderr",))
        path = program_path(self.dir) + b"/a\\033[2Jb/c_dvdlab.wbp"
        self.assertEqual((NO_OUTPUT_FILE, 1), (streams["stdout"], status))
        self.assertIn(b"\nIn " + path + b" kann nicht geschrieben werden.\n\n", streams["stderr"])

    def test_the_programs_file_name_reaches_a_terminal_escaped(self):
        renamed = self.dir / "pr\x1b[2Jfer"
        shutil.copy2(PROGRAM, renamed)
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=x\r\n")
        escaped = b"pr\\033[2Jfer"
        # The usage text names the program five times, the report once.
        rows = [
            (["-h"], (), "stdout", b"    pr\x1b[2Jfer ", 5),
            (["-h"], ("stdout",), "stdout", b"    " + escaped + b" ", 5),
            (["movie.wbp"], ("stderr",), "stderr", b" in Modul " + escaped + b" bei ", 1),
        ]
        for args, on_terminal, stream, shown, count in rows:
            with self.subTest(args=args, on_terminal=on_terminal):
                streams, _ = self.run_on_terminal(*args, on_terminal=on_terminal,
                                                  program=renamed)
                self.assertEqual(count, streams[stream].count(shown), streams[stream])
                if on_terminal:
                    self.assertNotIn(b"\x1b", streams[stream])

    def test_the_limit_counts_each_escape_as_written(self):
        # 300 ESC bytes fit into a report to a pipe whole; on a terminal, as 1200 bytes, they
        # are cut, and the report holds at most 1024 bytes with no escape cut apart.
        self.write("movie.wbp", b"[Ruler]\r\nMarkerPosition0=" + b"\x1b" * 300 + b"\r\n")
        to_pipe, _ = self.run_on_terminal("movie.wbp", on_terminal=())
        self.assert_report(report_pattern(*convert_error(b"\x1b" * 300)), to_pipe["stderr"])
        to_terminal, status = self.run_on_terminal("movie.wbp", on_terminal=("stderr",))
        self.assertEqual(1, status)
        self.assertLessEqual(len(to_terminal["stderr"]), 1024)
        self.assertGreaterEqual(len(to_terminal["stderr"]), 1024 - 6)
        cut = re.compile(re.escape(report_head("EConvertError")) + rb"[0-9A-F]{8}\.\n"
                         rb"'(?:\\033)+\.\.\.(?:\\033)+' ist kein g\xc3\xbcltiger Integerwert\.\n\n")
        self.assert_report(cut, to_terminal["stderr"])
