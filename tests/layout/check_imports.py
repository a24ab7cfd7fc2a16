"""Checks that the folders of src/ include only what ARCHITECTURE.md lets them: every folder
stands on a floor of the table there and includes only its own headers and those of the folders
its row lists in the column "includes", each of them on a lower floor, so no arrow points up and
no two folders include each other. A folder that the table does not list fails too, and so does
a row whose column names no folder below it, so the page stays true as the code changes."""

import pathlib
import re
import sys

# A row of the floor table: "| 2 | `console/` | ... | errors, platform |".
FLOOR_ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([a-z_]+)/`")
INCLUDE = re.compile(r'^#include "([a-z_]+)/', re.MULTILINE)
# What the column says of a folder that includes none of the others, and of one that may
# include every folder below it.
NOTHING = "nothing of ours"
EVERYTHING_BELOW = "everything below"


def read_table(root):
    """Each folder of the table with its floor and the text of its column "includes"."""
    table = {}
    for line in (root / "ARCHITECTURE.md").read_text(encoding="utf-8").splitlines():
        row = FLOOR_ROW.match(line)
        if row:
            includes = line.strip().strip("|").split("|")[-1].strip()
            table[row.group(2)] = (int(row.group(1)), includes)
    return table


def allowed_folders(folder, table, problems):
    """The folders that the row of `folder` lets it include; a name there that is no folder
    below it is a fault of the table."""
    floor, includes = table[folder]
    below = {name for name, (other, _) in table.items() if other < floor}
    if includes == NOTHING:
        return set()
    if includes == EVERYTHING_BELOW:
        return below
    listed = {name.strip().strip("`").rstrip("/") for name in includes.split(",")}
    for name in sorted(listed - below):
        problems.append(
            f"ARCHITECTURE.md lets {folder}/ include {name}/, which is no folder below it"
        )
    return listed & below


def find_problems(root):
    table = read_table(root)
    problems = []
    for folder in sorted(p for p in (root / "src").iterdir() if p.is_dir()):
        if folder.name not in table:
            problems.append(f"src/{folder.name}/ has no floor in ARCHITECTURE.md")
            continue
        allowed = allowed_folders(folder.name, table, problems)
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for target in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if target == folder.name or target not in table:
                    continue
                where = source.relative_to(root)
                if table[target][0] >= table[folder.name][0]:
                    problems.append(
                        f"{where} includes {target}/, which is not below {folder.name}/"
                    )
                elif target not in allowed:
                    problems.append(
                        f"{where} includes {target}/, which the row of {folder.name}/ in "
                        f"ARCHITECTURE.md does not list"
                    )
    return problems


def main():
    problems = find_problems(pathlib.Path(__file__).resolve().parents[2])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
