"""./play and ./check build one folder at a time: one that must wait for another says so on standard error, once, and
one that need not wait says nothing of it."""

import fcntl
import os
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]


class BuildWaits(unittest.TestCase):
    def setUp(self):
        # A folder of its own with a cmake that builds nothing, so that only the waiting is seen.
        folder = Path(tempfile.mkdtemp(dir="."))
        self.root = (folder / "root").resolve()
        (self.root / "build" / "release").mkdir(parents=True)
        (self.root / "build" / "release" / "build.ninja").touch()
        tools = (folder / "tools").resolve()
        tools.mkdir()
        (tools / "cmake").write_text("#!/bin/sh\nexit 0\n")
        (tools / "cmake").chmod(0o755)
        self.environment = {**os.environ, "PATH": f"{tools}:{os.environ['PATH']}", "LC_ALL": "C"}

    def build(self):
        script = f'root={self.root}; source {ROOT / "cmake" / "commands.sh"}; build release vorskzuvo'
        return subprocess.Popen(["bash", "-c", script], env=self.environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_a_build_that_must_wait_says_for_what(self):
        with open(self.root / "build" / "release" / ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            waiting = self.build()
            time.sleep(1)
            self.assertIsNone(waiting.poll(), "the build went on while another held the folder")
            fcntl.flock(lock, fcntl.LOCK_UN)
        out, err = waiting.communicate(timeout=30)
        self.assertEqual(waiting.returncode, 0, err)
        self.assertEqual(out, "")
        lines = err.splitlines()
        self.assertEqual(len(lines), 1, err)
        self.assertIn("Waiting for the other build of build/release", lines[0])

    def test_a_build_that_need_not_wait_is_silent(self):
        out, err = self.build().communicate(timeout=30)
        self.assertEqual((out, err), ("", ""))


unittest.main()
