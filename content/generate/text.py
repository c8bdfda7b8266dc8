"""Writes localization tables."""

import csv
import io
import re
from collections.abc import Iterable
from typing import NamedTuple

from generate.table import Row


class Text(NamedTuple):
    key: str
    english: str
    german: str


def key_of(identifier: str) -> str:
    """BusinessF01_02_03 -> BUSINESS_F01_02_03, as the game builds its keys."""
    return re.sub(r"(?<=[a-z])(?=[A-Z0-9])", "_", identifier).upper()


def text_of(key: str, row: Row, column: str) -> Text:
    """German is in COLUMN_de. A table without that column holds names, which read the same in both languages."""
    german = f"{column}_de"
    return Text(key, row[column], row[german if german in row.cells else column])


def text_table(texts: Iterable[Text]) -> str:
    table = io.StringIO()
    writer = csv.writer(table, lineterminator="\n")
    writer.writerow(("KEY", "English", "German"))
    writer.writerows(texts)
    return table.getvalue()
