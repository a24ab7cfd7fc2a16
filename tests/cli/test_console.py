"""The bytes on the console. POSIX: the program's words in UTF-8, the user's bytes exactly as
they came, LF alone. Windows: the bytes it has always had (code page 850 for the usage text and
the error report, whose user's bytes are converted with them; CR LF). Each case states the
bytes of both; the platform under test picks its own."""

import os
import shutil
import subprocess

from harness import PROGRAM, WINDOWS, CliTestCase, program_path, report_bytes

# The one line of the usage text with a letter outside ASCII, the "ä" of "gehängt".
USAGE_LINE = {
    False: b"      wird eine Nummer an den Namen geh\xc3\xa4ngt (solange, bis der Namen \n",
    True: b"      wird eine Nummer an den Namen geh\x84ngt (solange, bis der Namen \r\n",
}


class ConsoleBytesTest(CliTestCase):
    def test_usage_and_version_text_in_the_platforms_bytes(self):
        usage = self.run_chapmark("-h").stdout
        self.assertIn(USAGE_LINE[WINDOWS], usage)
        # Twenty lines, and every line end the platform's.
        self.assertEqual(20, usage.count(b"\n"))
        self.assertEqual(20 if WINDOWS else 0, usage.count(b"\r\n"))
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
