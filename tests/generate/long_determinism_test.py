"""A build from clean, in another folder and with other string hashes, gives the same bytes as this build."""

import hashlib
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from generate.pipeline.runner import FOLDERS


def digests(folder: Path) -> dict[str, str]:
    files = (path for top in FOLDERS for path in (folder / top).rglob("*") if path.is_file())
    return {str(path.relative_to(folder)): hashlib.sha1(path.read_bytes()).hexdigest() for path in files}


class DeterminismTest(unittest.TestCase):
    def test_a_clean_build_matches_this_one(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, "-B", "-m", "generate", folder], check=True,
                           env=os.environ | {"PYTHONHASHSEED": "1"})
            clean = digests(Path(folder))
        self.assertTrue(clean)
        self.assertEqual(set(clean.items()) ^ set(digests(Path(os.environ["GENERATED_DIR"])).items()), set())


if __name__ == "__main__":
    unittest.main()
