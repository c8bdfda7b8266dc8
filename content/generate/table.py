"""Tables: a header line, then one row to a line, with cells between bars. Lines that start with # are comments."""

from collections.abc import Callable, Iterator, Mapping
from contextlib import contextmanager
from dataclasses import dataclass
from typing import TypeVar

from generate.pipeline.sources import ROOT, ContentError, Sources

T = TypeVar("T")


@dataclass(frozen=True)
class Row:
    """One line of a table. Whatever is wrong with it is reported with its file and line."""

    path: str
    line: int
    cells: Mapping[str, str]

    def error(self, message: str) -> ContentError:
        return ContentError(f"{ROOT / self.path}:{self.line}: {message}")

    def __getitem__(self, column: str) -> str:
        if column not in self.cells:
            raise self.error(f"the table has no column '{column}'")
        if not self.cells[column]:
            raise self.error(f"'{column}' is empty")
        return self.cells[column]

    def get(self, column: str, default: str = "") -> str:
        return self.cells.get(column) or default

    def parse(self, column: str, parser: Callable[[str], T]) -> T:
        """For example row.parse("price", float). The parser raises ValueError to refuse the cell."""
        with self.blamed(column):
            return parser(self[column])

    def lookup(self, column: str, known: Mapping[str, T]) -> T:
        if self[column] not in known:
            raise self.error(f"{column}: '{self[column]}' is unknown")
        return known[self[column]]

    @contextmanager
    def blamed(self, column: str) -> Iterator[None]:
        """Reports a ValueError of the enclosed work as a fault of this cell."""
        try:
            yield
        except ValueError as error:
            raise self.error(f"{column}: {error}") from None


def read_table(sources: Sources, path: str) -> list[Row]:
    header: list[str] = []
    rows = []
    for line, text in enumerate(sources.read(path).splitlines(), start=1):
        if not text.strip() or text.startswith("#"):
            continue
        cells = [cell.strip() for cell in text.split("|")]
        if not header:
            header = cells
            continue
        row = Row(path, line, dict(zip(header, cells)))
        if len(cells) != len(header):
            raise row.error(f"{len(cells)} cells under a header of {len(header)}")
        rows.append(row)
    return rows


def read_keyed_table(sources: Sources, path: str, key: str = "id") -> dict[str, Row]:
    """The rows in their order, by a column that no two share."""
    rows: dict[str, Row] = {}
    for row in read_table(sources, path):
        if row[key] in rows:
            raise row.error(f"'{row[key]}' is already on line {rows[row[key]].line}")
        rows[row[key]] = row
    return rows
