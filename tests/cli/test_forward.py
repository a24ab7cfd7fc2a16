"""A project's markers written as a new chapter list beside it."""

from harness import (FILE_NOT_FOUND, USAGE, CliTestCase, chapter_lines, convert_error,
                     no_marker_section_note)

OTHER_SECTIONS = b"[Project]\r\nName=Demo\r\n\r\n"


class ForwardTest(CliTestCase):
    def convert(self, project, name="movie.wbp", args=None):
        self.write(name, project)
        before = self.files()
        run = self.run_chapmark(*(args or [name]))
        return before, run

    def test_markers_become_chapter_lines_in_key_order(self):
        rows = [
            ("three markers in two keys",
             b"[Ruler]\r\nMarkerPosition0=1200 2400 \r\nMarkerPosition1=30000 \r\n",
             chapter_lines("00:00:00:01", "00:00:00:02", "00:00:01:00")),
            ("among other sections, names in any case, LF only",
             OTHER_SECTIONS.replace(b"\r\n", b"\n") +
             b"[ruler]\nmarkerposition0 = 108000000 \nMarkerNo=1\n",
             chapter_lines("01:00:00:00")),
            # Without a Ruler section the input is no project with markers, and the run says so.
            ("no Ruler section", OTHER_SECTIONS, b""),
            ("a Ruler section without keys", b"[Ruler]\r\n; none\r\n", b""),
            ("first key missing", b"[Ruler]\r\nMarkerPosition1=30000 \r\n", b""),
            ("reading stops at a gap",
             b"[Ruler]\r\nMarkerPosition0=30000\r\nMarkerPosition2=60000\r\n",
             chapter_lines("00:00:01:00")),
            ("an empty value adds nothing",
             b"[Ruler]\r\nMarkerPosition0=\r\nMarkerPosition1=30000\r\n",
             chapter_lines("00:00:01:00")),
            ("a value of * ends the markers",
             b"[Ruler]\r\nMarkerPosition0=30000\r\nMarkerPosition1=*\r\nMarkerPosition2=60000\r\n",
             chapter_lines("00:00:01:00")),
            ("negative and extreme positions",
             b"[Ruler]\r\nMarkerPosition0=-1200 2147483647 -2147483648 $4B0\r\n",
             chapter_lines("00:00:00:-01", "19:53:02:19", "-19:-53:-02:-19", "00:00:00:01")),
            ("any text file", b"just some text\r\n", b""),
            # The list is made in the room the project was read into, and outgrows it here.
            ("a list longer than its project", b"[Ruler]\r\nMarkerPosition0=0 0 0 0 0 0 0 0 \r\n",
             chapter_lines(*["00:00:00:00"] * 8)),
            ("a NUL ends the section name", b"[Ruler\x00]\r\nMarkerPosition0=30000 \r\n",
             chapter_lines("00:00:01:00")),
        ]
        for title, project, chapters in rows:
            with self.subTest(title):
                self.clear()
                before, run = self.convert(project)
                section = b"[ruler" in project.lower()
                self.assert_run(run, stdout=b"" if section else
                                no_marker_section_note(self.dir / "movie.wbp"))
                self.assert_files(before, {"movie_chapters.txt": chapters})

    def test_conversion_error_leaves_the_empty_chapter_list(self):
        rows = [
            (b"[Ruler]\r\nMarkerPosition0=1200  2400\r\n", b""),
            (b"[Ruler]\r\nMarkerPosition0=30000\r\nMarkerPosition1=12 x\r\n", b"x"),
            (b"[Ruler]\r\nMarkerPosition0=2147483648\r\n", b"2147483648"),
            # A NUL ends the value only after its blanks are trimmed: the tab stays.
            (b"[Ruler]\r\nMarkerPosition0=1200\t\x00x\r\n", b"1200\t"),
        ]
        for project, field in rows:
            with self.subTest(project=project):
                self.clear()
                before, run = self.convert(project)
                self.assert_run(run, status=1, error=convert_error(field))
                self.assert_files(before, {"movie_chapters.txt": b""})

    def test_output_is_named_after_the_input_and_never_overwrites(self):
        project = b"[Ruler]\r\nMarkerPosition0=30000\r\n"
        chapters = chapter_lines("00:00:01:00")
        rows = [
            ("movie", {}, "movie_chapters.txt"),
            ("movie.old.wbp", {}, "movie.old_chapters.txt"),
            ("dir.d/movie", {}, "dir.d/movie_chapters.txt"),
            ("movie.wbp", {"movie_chapters.txt": b"mine\r\n"}, "movie_chapters-1.txt"),
            ("movie.wbp", {"movie_chapters.txt": b"a", "movie_chapters-1.txt": b"b"},
             "movie_chapters-2.txt"),
        ]
        for name, existing, expected in rows:
            with self.subTest(name=name, existing=existing):
                self.clear()
                for other, content in existing.items():
                    self.write(other, content)
                before, run = self.convert(project, name=name)
                self.assert_run(run)
                self.assert_files(before, {expected: chapters})

    def test_missing_input_gives_message_and_usage(self):
        (self.dir / "folder.wbp").mkdir()
        for args in ([], ["absent.wbp"], ["folder.wbp"]):
            with self.subTest(args=args):
                run = self.run_chapmark(*args)
                self.assert_run(run, stdout=FILE_NOT_FOUND + USAGE)
                self.assertEqual({}, self.files())
