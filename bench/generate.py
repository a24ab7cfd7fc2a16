#!/usr/bin/env python3
"""Writes the inputs of a chapmark benchmark: a project with N markers and a chapter list of
N lines, named so that `chapmark PROJECT` and `chapmark -r LIST` both find them.

    generate.py N FOLDER    ->  FOLDER/movie.wbp and FOLDER/movie.txt

The project holds the sections an editor writes around its ruler, and its `Ruler` section
holds the N markers as keys of eight positions each. The chapter list holds the time codes of
the same N markers, so the forward conversion of the one gives the other.

Every position has ten digits whatever N is, so the inputs grow in exact proportion to N and
a ten times larger N is ten times the bytes.
"""

import os
import sys

UNITS_PER_FRAME = 1200
UNITS_PER_SECOND = 30000
FRAMES_PER_SECOND = 25
POSITIONS_PER_KEY = 8
# Positions of ten digits below the last whole second of the valid positions (71,582 s): a
# youtube list rounds its times up to whole seconds, and a time past that second is past 32
# bits when read back.
FIRST_POSITION = 1_000_000_000
LAST_POSITION = 71_582 * UNITS_PER_SECOND
# Sections an editor keeps beside the ruler, repeated to give the project some bulk of its own.
CLIPS = 64


def marker_positions(count):
    """The positions of `count` markers, spread evenly and in order over the ten-digit range:
    ascending for every N up to a million (1,147 units, 38 ms, apart at a million, where
    several fall in one 25 fps frame)."""
    span = LAST_POSITION - FIRST_POSITION
    return [FIRST_POSITION + index * span // count for index in range(count)]


def time_code(position):
    frame = position // UNITS_PER_FRAME
    seconds = frame // FRAMES_PER_SECOND
    return "%02d:%02d:%02d:%02d" % (
        seconds // 3600,
        seconds // 60 % 60,
        seconds % 60,
        frame % FRAMES_PER_SECOND,
    )


def project_lines(positions):
    yield "[Project]"
    yield "Version=4.1.0.161"
    yield "Name=Benchmark"
    yield "Format=PAL 720x576 25fps"
    yield ""
    yield "[Ruler]"
    yield "Zoom=4"
    yield "Position=0"
    yield "MarkerNo=%d" % len(positions)
    for key, start in enumerate(range(0, len(positions), POSITIONS_PER_KEY)):
        group = positions[start : start + POSITIONS_PER_KEY]
        value = "".join("%d " % position for position in group)
        yield "MarkerPosition%d=%s" % (key, value)
    yield ""
    yield "[Tracks]"
    yield "Count=2"
    for clip in range(CLIPS):
        yield ""
        yield "[Clip%d]" % clip
        yield "File=C:\\Video\\capture%03d.mpg" % clip
        yield "Track=%d" % (clip % 2)
        yield "Start=%d" % (clip * 30_000 * 60)
        yield "Length=%d" % (30_000 * 60)
        yield "; trimmed by hand"
        yield "Volume=100"


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="") as file:
        file.write("".join(line + "\r\n" for line in lines))


def main(argv):
    if len(argv) != 3 or not argv[1].isdigit() or int(argv[1]) < 1:
        sys.exit("usage: generate.py N FOLDER   (N >= 1 markers)")
    count, folder = int(argv[1]), argv[2]
    os.makedirs(folder, exist_ok=True)
    positions = marker_positions(count)
    write_lines(os.path.join(folder, "movie.wbp"), project_lines(positions))
    write_lines(os.path.join(folder, "movie.txt"), (time_code(p) for p in positions))


if __name__ == "__main__":
    main(sys.argv)
