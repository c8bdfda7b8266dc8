"""The package's own files, as generators read them."""

import hashlib
from collections.abc import Iterator
from functools import cache
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# What a generator yields: a path under the output folder, and that file's content.
Outputs = Iterator[tuple[str, str | bytes]]


class ContentError(Exception):
    """A fault in a table or a generator, told in one line that starts with where it lies."""


def matches(pattern: str) -> list[str]:
    return sorted(path.relative_to(ROOT).as_posix() for path in ROOT.glob(pattern))


@cache
def fingerprint(source: str) -> str:
    """Changes when a file's content does or, for a glob pattern, when the list of its matches does."""
    if "*" in source:
        return hashlib.sha1("\n".join(matches(source)).encode()).hexdigest()
    path = ROOT / source
    return hashlib.sha1(path.read_bytes()).hexdigest() if path.is_file() else "missing"


class Sources:
    """Reads files by their path in the package and remembers which, so that a job knows its inputs."""

    def __init__(self) -> None:
        self.used: set[str] = set()

    def read(self, path: str) -> str:
        self.used.add(path)
        try:
            return (ROOT / path).read_text(encoding="utf-8")
        except (OSError, UnicodeError) as error:
            raise ContentError(f"{ROOT / path}: cannot be read: {error}") from None

    def exists(self, path: str) -> bool:
        self.used.add(path)
        return (ROOT / path).is_file()

    def glob(self, pattern: str) -> list[str]:
        self.used.add(pattern)
        return matches(pattern)
