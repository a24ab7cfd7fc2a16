"""The README's examples as a user pastes them: every command line of its blocks that begin
with chapmark runs, in a fresh folder holding the sample project, and makes what its comment
says it makes."""

import re
import shlex
import subprocess
from pathlib import Path

from harness import HANG, LAUNCHER, PROGRAM, CliTestCase

README = Path(__file__).resolve().parents[2] / "README.md"
EXAMPLES = README.parent / "examples"
# The tools a line may call besides chapmark.
TOOLS = ("ffprobe", "ffmpeg", "mkvmerge")


def example_lines():
    """The lines of the indented blocks whose first line calls chapmark, each with whether it
    starts afresh: a line that does not begin with chapmark (or a pipe into it) goes on with
    what the line before it made."""
    lines = []
    for block in re.findall(r"(?:^    \S.*\n)+", README.read_text(encoding="utf-8"), re.MULTILINE):
        commands = [line[4:] for line in block.splitlines()]
        if re.match(r"(chapmark|cat \S+ \| chapmark) ", commands[0]):
            lines += [(command, re.match(r"(chapmark|cat) ", command) is not None)
                      for command in commands]
    return lines


class ReadmeTest(CliTestCase):
    def prepare(self, command):
        """A fresh folder with the samples (the project, the description desc.txt, an editor's
        markers), a copy of the project named cut.wbp, and movie.txt: the sample DVD list, or for
        `-r -f FORMAT` the sample project's list in that format."""
        self.clear()
        for sample in EXAMPLES.iterdir():
            self.write(sample.name, sample.read_bytes())
        self.write("cut.wbp", (EXAMPLES / "movie.wbp").read_bytes())
        list_format = re.search(r"-r -f (\w+) movie\.txt", command)
        if list_format:
            (self.dir / "movie.txt").unlink()
            self.assert_run(self.run_chapmark("-f", list_format[1], "-o", "movie.txt",
                                              "movie.wbp"))

    def test_every_example_runs_and_makes_what_it_says(self):
        program = shlex.join([*LAUNCHER, PROGRAM])
        lines = example_lines()
        self.assertGreater(len(lines), 5, "the README's examples were not found")
        for command, afresh in lines:
            with self.subTest(command):
                for tool in TOOLS:
                    if re.search(rf"\b{tool}\b", command):
                        self.require_tool(tool)
                if afresh:
                    self.prepare(command)
                run = subprocess.run(["bash", "-c", f"chapmark() {{ {program} \"$@\"; }}\n"
                                      f"set -eo pipefail\n{command}"],
                                     cwd=self.dir, stdin=subprocess.DEVNULL, capture_output=True,
                                     timeout=HANG, check=False)
                self.assertEqual(0, run.returncode, run.stderr[-2000:])
                for made in re.findall(r"(?:->|exactly) (\w+\.\w+)", command):
                    self.assertIn(made, self.files())
