"""Runs the real build step on a copy of the package that holds only toy generators."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from generate.pipeline.sources import ROOT

PRICES = """
from generate.table import read_keyed_table
def generate(sources):
    for name, row in read_keyed_table(sources, "tables/prices.table").items():
        yield f"data/Prices/{name}.xml", str(row.parse("price", int))
"""
NOTES = """
from generate.voice import speak
def subjects(sources):
    return sources.glob("notes/*")
def generate(sources, path):
    yield f"text/{path}", speak(sources.read(path))
"""
TABLE = "# comment\nid | price\ntea | 3\njam | 5\n"


class PipelineTest(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.package, self.output = self.folder / "generate", self.folder / "out"
        shutil.copytree(ROOT / "pipeline", self.package / "pipeline")
        for name in ("__init__.py", "__main__.py", "table.py"):
            shutil.copy(ROOT / name, self.package)
        self.write("generators/prices.py", PRICES)
        self.write("generators/notes.py", NOTES)
        self.write("voice.py", "from .accent import speak")
        self.write("accent.py", "speak = str.upper")
        self.write("tables/prices.table", TABLE)
        self.write("notes/a", "hello")
        self.assertEqual(self.build(), "Generated notes, prices")

    def write(self, path: str, text: str) -> None:
        (self.package / path).parent.mkdir(exist_ok=True)
        (self.package / path).write_text(text)

    def build(self, status: int = 0) -> str:
        command = [sys.executable, "-B", "-m", "generate", self.output]
        result = subprocess.run(command, cwd=self.folder, capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, status, result.stderr)
        return (result.stdout + result.stderr).strip()

    def test_only_generators_whose_tables_or_code_changed_rerun(self) -> None:
        self.assertEqual(self.build(), "")
        self.write("tables/prices.table", TABLE.replace("3", "4"))
        self.assertEqual(self.build(), "Generated prices")
        self.assertEqual((self.output / "data/Prices/tea.xml").read_text(), "4")
        self.write("accent.py", "speak = str.title")
        self.assertEqual(self.build(), "Generated notes")
        self.assertEqual((self.output / "text/notes/a").read_text(), "Hello")
        self.write("unused.py", "")
        self.assertEqual(self.build(), "")

    def test_outputs_follow_their_sources(self) -> None:
        self.write("notes/b", "new")
        (self.package / "notes/a").unlink()
        (self.package / "generators/prices.py").unlink()
        self.build()
        self.assertEqual([path.name for path in (self.output / "text/notes").iterdir()], ["b"])
        self.assertFalse((self.output / "data/Prices").exists())
        (self.output / "text/notes/b").unlink()
        self.assertEqual(self.build(), "Generated notes")

    def test_a_faulty_table_is_named_with_its_line_and_leaves_nothing_behind(self) -> None:
        for row, message in (
            ("pie | cheap", "price: invalid literal"),
            ("pie |", "'price' is empty"),
            ("pie | 1 | 2", "3 cells under a header of 2"),
            ("tea | 1", "'tea' is already on line 3"),
        ):
            with self.subTest(row):
                self.write("tables/prices.table", TABLE.replace("3", "9") + row)
                self.assertIn(f"tables/prices.table:5: {message}", self.build(status=1))
        self.write("tables/prices.table", TABLE)
        self.build()
        self.assertEqual((self.output / "data/Prices/tea.xml").read_text(), "3")

    def test_an_output_has_one_writer_and_lies_in_a_content_folder(self) -> None:
        for path, message in (("text/notes/a", "is also written by"), ("text/../../a", "lies outside")):
            with self.subTest(path):
                self.write("generators/rival.py", f"def generate(sources): yield '{path}', 'mine'")
                self.assertIn(message, self.build(status=1))
        (self.package / "generators/rival.py").unlink()
        self.build()
        self.assertEqual((self.output / "text/notes/a").read_text(), "HELLO")


if __name__ == "__main__":
    unittest.main()
