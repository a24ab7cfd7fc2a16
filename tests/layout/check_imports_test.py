"""The layout check on small trees of its own: what it lets through and what it finds."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_imports  # noqa: E402

HEADER = "| floor | folder | what it holds | includes |\n|--:|---|---|---|\n"
# Three floors as the real table draws them.
ROWS = {
    "base": "| 0 | `base/` | the bottom | nothing of ours |",
    "mid": "| 1 | `mid/` | the middle | base |",
    "side": "| 1 | `side/` | beside the middle | `base/` |",
    "top": "| 2 | `top/` | the top | everything below |",
}


def problems_of(rows, includes):
    """The problems found in a tree whose table has `rows` and whose folder `f` holds `f/f.cpp`
    including the headers `includes[f]`."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "ARCHITECTURE.md").write_text(HEADER + "\n".join(rows) + "\n", encoding="utf-8")
        for name, targets in includes.items():
            (root / "src" / name).mkdir(parents=True)
            text = "".join(f'#include "{target}/{target}.h"\n' for target in targets)
            (root / "src" / name / f"{name}.cpp").write_text(text, encoding="utf-8")
        return check_imports.find_problems(root)


class CheckImportsTest(unittest.TestCase):
    def test_lets_through_what_each_row_lists(self):
        includes = {
            "base": ["base"],
            "mid": ["base"],
            "side": ["base"],
            "top": ["mid", "base", "side"],
        }
        self.assertEqual([], problems_of(ROWS.values(), includes))

    def test_finds_each_fault(self):
        cases = [
            (
                "a folder on the same floor",
                ROWS.values(),
                {"base": [], "mid": [], "side": ["base", "mid"]},
                ["src/side/side.cpp includes mid/, which is not below side/"],
            ),
            (
                "an include upwards",
                ROWS.values(),
                {"base": ["top"], "top": []},
                ["src/base/base.cpp includes top/, which is not below base/"],
            ),
            (
                "an include in a row of nothing of ours",
                [ROWS["base"], "| 1 | `mid/` | the middle | nothing of ours |"],
                {"base": [], "mid": ["base"]},
                [
                    "src/mid/mid.cpp includes base/, which the row of mid/ in ARCHITECTURE.md "
                    "does not list"
                ],
            ),
            (
                "a folder below that the row leaves out",
                [ROWS["base"], ROWS["mid"], "| 2 | `top/` | the top | mid |"],
                {"base": [], "mid": [], "top": ["mid", "base"]},
                [
                    "src/top/top.cpp includes base/, which the row of top/ in ARCHITECTURE.md "
                    "does not list"
                ],
            ),
            (
                "a row that lists a folder above it or none at all",
                [ROWS["base"], "| 1 | `mid/` | the middle | base, top, gone |", ROWS["top"]],
                {"base": [], "mid": ["base"], "top": []},
                [
                    "ARCHITECTURE.md lets mid/ include gone/, which is no folder below it",
                    "ARCHITECTURE.md lets mid/ include top/, which is no folder below it",
                ],
            ),
            (
                "a folder without a row",
                [ROWS["base"]],
                {"base": [], "extra": ["base"]},
                ["src/extra/ has no floor in ARCHITECTURE.md"],
            ),
        ]
        for rule, rows, includes, expected in cases:
            with self.subTest(rule):
                self.assertEqual(expected, problems_of(rows, includes))


if __name__ == "__main__":
    unittest.main()
