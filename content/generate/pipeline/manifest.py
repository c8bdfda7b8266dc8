"""What the last build read and wrote."""

import hashlib
import json
import os
from pathlib import Path
from typing import TypedDict

from generate.pipeline.sources import ROOT, fingerprint, matches


class Record(TypedDict):
    inputs: dict[str, str]
    outputs: list[str]


def package_fingerprint() -> str:
    files = [path for path in matches("**/*") if "__pycache__" not in path and (ROOT / path).is_file()]
    return hashlib.sha1("".join(path + fingerprint(path) for path in files).encode()).hexdigest()


class Manifest:
    """Each job's inputs and outputs, kept in the output folder. A missing or broken one reruns everything."""

    def __init__(self, folder: Path) -> None:
        self.folder = folder
        self.path = folder / ".manifest.json"
        # Taken before any job runs: an edit made during a build must count as a change next time.
        self._package = package_fingerprint()
        try:
            stored = json.loads(self.path.read_text(encoding="utf-8"))
            self._built_package, self.records = stored["package"], stored["jobs"]
        except (OSError, ValueError, KeyError):
            self._built_package, self.records = "", {}

    def is_current(self) -> bool:
        return self._built_package == self._package and all(map(self._has_outputs, self.records.values()))

    def is_job_current(self, name: str) -> bool:
        record = self.records.get(name)
        if record is None or not self._has_outputs(record):
            return False
        return all(fingerprint(source) == known for source, known in record["inputs"].items())

    def save(self, records: dict[str, Record], *, complete: bool) -> None:
        self.records = records
        self.folder.mkdir(parents=True, exist_ok=True)
        self.path.write_text(json.dumps({"package": self._package if complete else "", "jobs": records}), "utf-8")

    def _has_outputs(self, record: Record) -> bool:
        return all(os.path.isfile(f"{self.folder}/{output}") for output in record["outputs"])
