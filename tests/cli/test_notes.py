"""What a run says where a reader's or a writer's rules leave something out: the DVD list that
ends at a line before more lines, an input without markers, an ffmpeg list whose last chapter ends
where it starts, the project of -p that is not there. Each says so in one line, where the run's
other lines go; the files made are the ones made without a word before, and the exit status is
the same."""

from harness import (LAST_CHAPTER_EMPTY, NO_OUTPUT_FILE, CliTestCase, list_ended_note,
                     no_marker_section_note, program_path, report_bytes, words)

PROJECT = (b"[Project]\r\nName=Demo\r\n\r\n"
           b"[Ruler]\r\nMarkerPosition0=30000 60000 \r\nMarkerNo=2\r\n")
# PROJECT after the reverse conversion of a list without time codes, and of 00:00:01:00 and
# 00:00:02:00.
WITHOUT_MARKERS = b"[Project]\r\nName=Demo\r\n\r\n[Ruler]\r\nMarkerNo=0\r\n"
TWO_MARKERS = (b"[Project]\r\nName=Demo\r\n\r\n"
               b"[Ruler]\r\nMarkerNo=2\r\nMarkerPosition0=30000 60000 \r\n")
FFMETADATA = (b";FFMETADATA1\n"
              b"[CHAPTER]\nTIMEBASE=1/30000\nSTART=30000\nEND=60000\ntitle=Chapter 01\n"
              b"[CHAPTER]\nTIMEBASE=1/30000\nSTART=60000\nEND=60000\ntitle=Chapter 02\n")
# Another editor's project: markers of its own, but no Ruler section.
KDENLIVE = (b'<?xml version="1.0" encoding="utf-8"?>\n<mlt producer="main_bin">\n'
            b' <playlist id="main_bin">\n'
            b'  <property name="kdenlive:docproperties.guides">[{"pos":25,"comment":"Intro"}]'
            b'</property>\n </playlist>\n</mlt>\n')


class NotesTest(CliTestCase):
    def prepare(self, inputs):
        self.clear()
        for name, content in inputs.items():
            self.write(name, content)
        return self.files()

    def test_each_silent_case_gets_its_line_and_the_files_stay_as_they_were(self):
        def ended(*args, **kwargs):
            return list_ended_note(self.dir / "chapters.txt", *args, **kwargs)

        def listed(chapters):
            return {"chapters.txt": chapters, "chapters.wbp": PROJECT}

        rows = [
            ("a heading line", listed(b"Kapitel\r\n00:00:01:00\r\n00:00:02:00\r\n"),
             ["-r", "chapters.txt"], ended(1, b"Kapitel", 0),
             {"chapters_dvdlab.wbp": WITHOUT_MARKERS}),
            ("a blank first line", listed(b"\r\n00:00:01:00\r\n00:00:02:00\r\n"),
             ["-r", "chapters.txt"], ended(1, b"", 0), {"chapters_dvdlab.wbp": WITHOUT_MARKERS}),
            ("a typo in the middle",
             listed(b"00:00:01:00\r\n00:00:02:00\r\n00:00:03\r\n00:00:04:00\r\n"),
             ["-r", "chapters.txt"], ended(3, b"00:00:03", 2),
             {"chapters_dvdlab.wbp": TWO_MARKERS}),
            ("drop-frame labels without -n", listed(b"00:00:01;00\r\n00:01:00;02\r\n"),
             ["-r", "chapters.txt"], ended(1, b"00:00:01;00", 0, drop_frame_label=True),
             {"chapters_dvdlab.wbp": WITHOUT_MARKERS}),
            ("a .kdenlive file given as a project", {"edit.kdenlive": KDENLIVE},
             ["edit.kdenlive"], no_marker_section_note(self.dir / "edit.kdenlive"),
             {"edit_chapters.txt": b""}),
            ("ffmetadata without -d", {"movie.wbp": PROJECT}, ["-f", "ffmetadata", "movie.wbp"],
             LAST_CHAPTER_EMPTY, {"movie_ffmetadata.ffmeta": FFMETADATA}),
            ("a format named in capitals", {"movie.wbp": PROJECT}, ["-f", "OGM", "movie.wbp"], b"",
             {"movie_ogm.txt": b"\xef\xbb\xbfCHAPTER01=00:00:01.000\nCHAPTER01NAME=Chapter 01\n"
                               b"CHAPTER02=00:00:02.000\nCHAPTER02NAME=Chapter 02\n"}),
            ("a format named in mixed case", {"movie.wbp": PROJECT},
             ["--to=WebVTT", "-d", "3", "movie.wbp"], b"",
             {"movie_webvtt.vtt": b"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nChapter 01\n\n"
                                  b"00:00:02.000 --> 00:00:03.000\nChapter 02\n"}),
        ]
        for title, inputs, args, stdout, created in rows:
            with self.subTest(title):
                before = self.prepare(inputs)
                self.assert_run(self.run_chapmark(*args), stdout=stdout)
                self.assert_files(before, created)

    def test_the_project_of_p_that_is_not_there_is_named(self):
        before = self.prepare({"chapters.txt": b"00:00:01:00\r\n"})
        run = self.run_chapmark("-r", "-p", "cut.wbp", "chapters.txt")
        self.assert_run(run, status=1, error=(
            "EInOutError", words("Das Projekt '") + report_bytes(program_path(self.dir / "cut.wbp")) +
            words("' (Option -p) ist nicht zu finden.")))
        self.assert_files(before, {})

    def test_with_data_on_standard_output_the_line_goes_to_standard_error(self):
        heading = b"Kapitel\r\n00:00:01:00\r\n"
        rows = [
            ("a list beside its project", ["-r", "-o", "-", "chapters.txt"],
             {"chapters.txt": heading, "chapters.wbp": PROJECT}, None, WITHOUT_MARKERS,
             list_ended_note(self.dir / "chapters.txt", 1, b"Kapitel", 0)),
            ("a list from standard input, named -", ["-r", "-o", "-", "-"], {}, heading,
             b"[Ruler]\r\nMarkerNo=0\r\n",
             NO_OUTPUT_FILE + list_ended_note(b"-", 1, b"Kapitel", 0)),
            ("ffmetadata without -d", ["-f", "ffmetadata", "-o", "-", "movie.wbp"],
             {"movie.wbp": PROJECT}, None, FFMETADATA, LAST_CHAPTER_EMPTY),
        ]
        for title, args, inputs, stdin, stdout, stderr in rows:
            with self.subTest(title):
                before = self.prepare(inputs)
                run = self.run_chapmark(*args, stdin=stdin)
                self.assertEqual((stdout, stderr, 0), (run.stdout, run.stderr, run.status))
                self.assert_files(before, {})

    def test_runs_that_leave_nothing_out_say_nothing(self):
        rows = [
            ("blank lines after the list",
             {"chapters.txt": b"00:00:01:00\r\n00:00:02:00\r\n\r\n \r\n", "chapters.wbp": PROJECT},
             ["-r", "chapters.txt"], {"chapters_dvdlab.wbp": TWO_MARKERS}),
            # The list ends at its last line as at its end, as it always has.
            ("a last line without time code",
             {"chapters.txt": b"00:00:01:00\r\n00:00:02:00\r\nEnde\r\n", "chapters.wbp": PROJECT},
             ["-r", "chapters.txt"], {"chapters_dvdlab.wbp": TWO_MARKERS}),
            ("a project without markers", {"movie.wbp": b"[Ruler]\r\nZoom=4\r\n"}, ["movie.wbp"],
             {"movie_chapters.txt": b""}),
            ("ffmetadata with -d", {"movie.wbp": PROJECT},
             ["-f", "ffmetadata", "-d", "00:00:02.000", "movie.wbp"],
             {"movie_ffmetadata.ffmeta": FFMETADATA}),
            ("ffmetadata whose last chapter has an end of its own",
             {"cues.vtt": b"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n"},
             ["--from=webvtt", "--to=ffmetadata", "cues.vtt"],
             {"cues_ffmetadata.ffmeta": b";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/30000\n"
                                        b"START=30000\nEND=60000\ntitle=A\n"}),
        ]
        for title, inputs, args, created in rows:
            with self.subTest(title):
                before = self.prepare(inputs)
                self.assert_run(self.run_chapmark(*args))
                self.assert_files(before, created)
