"""Checks that the folders of src/ include only what ARCHITECTURE.md lets them: every folder
stands on a floor of the table there and includes only its own headers and those of lower
floors, so no arrow points up and no two folders include each other. A folder that the table
does not list fails too, so the page stays true as the code changes."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# A row of the floor table: "| 2 | `console/` | ... |".
FLOOR_ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([a-z_]+)/`")
INCLUDE = re.compile(r'^#include "([a-z_]+)/', re.MULTILINE)


def floors():
    table = {}
    for line in (ROOT / "ARCHITECTURE.md").read_text(encoding="utf-8").splitlines():
        row = FLOOR_ROW.match(line)
        if row:
            table[row.group(2)] = int(row.group(1))
    return table


def main():
    table = floors()
    problems = []
    for folder in sorted(p for p in (ROOT / "src").iterdir() if p.is_dir()):
        if folder.name not in table:
            problems.append(f"src/{folder.name}/ has no floor in ARCHITECTURE.md")
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for target in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if target == folder.name or target not in table:
                    continue
                if table[target] >= table[folder.name]:
                    problems.append(f"{source.relative_to(ROOT)} includes {target}/, which is not "
                                    f"below {folder.name}/")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
