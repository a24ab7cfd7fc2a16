"""Titles through every format that holds them, as the real tools read them back: ffprobe from
our ffmetadata file and from an MKV ffmpeg muxed with it, mkvextract from the chapters mkvmerge
took from our OGM list and our chapter XML, and the W3C parser from our WebVTT track."""

import html
import json
import re
import xml.etree.ElementTree as ElementTree

from test_tools_webvtt_matroska import VTTCHECK, ToolTestCase

# UTF-8, the bytes that formats escape, quotes, YouTube's optional dash, a long one, a line
# break, and none.
TITLES = ["\u00dcberblick \u2603 \U0001f3ac", "=;#\\&<>", "\"quoted\" and 'single'",
          "- leading dash", "x" * 1000, "line\nbreak", ""]
SECONDS = 5


def escaped(title):
    """`title` as a tag value of ffmpeg's metadata file."""
    return re.sub(r"([=;#\\\n])", r"\\\1", title)


def source():
    """ffmpeg's metadata file of a chapter every five seconds for each title."""
    return ";FFMETADATA1\n" + "".join(
        f"[CHAPTER]\nTIMEBASE=1/1000\nSTART={n * SECONDS * 1000}\nEND={(n + 1) * SECONDS * 1000}\n"
        f"title={escaped(title)}\n" for n, title in enumerate(TITLES))


def kept(title, number, one_line):
    """What a format keeps of the title of chapter `number`: its own, on one line where the
    format writes a chapter a line, or the chapter's number."""
    if not title:
        return f"Chapter {number:02d}"
    return title.replace("\n", " ") if one_line else title


class TitlesToolsTest(ToolTestCase):
    def convert(self, to):
        """The list in format `to` that chapmark makes of the titled source, by its name."""
        self.write("source.ffmeta", source().encode())
        self.assert_run(self.run_chapmark("--from=ffmetadata", f"--to={to}", "source.ffmeta"))
        return {"ffmetadata": "source_ffmetadata.ffmeta", "ogm": "source_ogm.txt",
                "matroska": "source_matroska.xml", "webvtt": "source_webvtt.vtt"}[to]

    def expected(self, one_line):
        return [kept(title, n, one_line) for n, title in enumerate(TITLES, start=1)]

    def probed_titles(self, name):
        ffprobe = self.require_tool("ffprobe")
        chapters = json.loads(self.tool(ffprobe, "-v", "error", "-show_chapters", "-of", "json",
                                        name))["chapters"]
        return [chapter["tags"]["title"] for chapter in chapters]

    def test_ffprobe_shows_our_titles_from_ffmetadata_and_from_an_mkv_muxed_with_it(self):
        listed = self.convert("ffmetadata")
        self.assertEqual(self.expected(one_line=False), self.probed_titles(listed))
        ffmpeg = self.require_tool("ffmpeg")
        self.tool(ffmpeg, "-v", "error", "-f", "lavfi", "-i",
                  f"color=c=black:s=64x64:r=1:d={SECONDS * len(TITLES)}", "-i", listed,
                  "-map_metadata", "1", "-map_chapters", "1", "-c:v", "libx264", "-preset",
                  "ultrafast", "t.mkv")
        self.assertEqual(self.expected(one_line=False), self.probed_titles("t.mkv"))

    def test_mkvextract_gives_back_the_titles_of_our_ogm_list(self):
        listed = self.convert("ogm")
        self.tool(self.require_tool("mkvmerge"), "-q", "-o", "t.mks", "--chapters", listed)
        self.tool(self.require_tool("mkvextract"), "t.mks", "chapters", "-s", "back.txt")
        back = self.files()["back.txt"].decode("utf-8-sig")
        self.assertEqual(self.expected(one_line=True),
                         re.findall(r"^CHAPTER\d+NAME=(.*)$", back, re.MULTILINE))

    def test_mkvextract_gives_back_the_titles_of_our_chapter_xml(self):
        listed = self.convert("matroska")
        self.tool(self.require_tool("mkvmerge"), "-q", "-o", "t.mks", "--chapters", listed)
        self.tool(self.require_tool("mkvextract"), "t.mks", "chapters", "back.xml")
        tree = ElementTree.fromstring(self.files()["back.xml"])
        self.assertEqual(self.expected(one_line=False),
                         [string.text for string in tree.iter("ChapterString")])

    def test_the_w3c_parser_reads_our_cue_text_as_our_titles(self):
        node, env = self.node_with_parser()
        listed = self.convert("webvtt")
        report = self.tool(node, str(VTTCHECK), listed, env=env).splitlines()
        self.assertEqual(f"cues={len(TITLES)} errors=0", report[-1], report)
        texts = [json.loads(re.fullmatch(r'cue id="" start=[\d.]+ end=[\d.]+ text=(".*")',
                                         line)[1]) for line in report[:-1]]
        self.assertEqual(self.expected(one_line=True), [html.unescape(text) for text in texts])
