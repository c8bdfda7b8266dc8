"""What the game writes in its data folder is its user's alone, whatever the umask it was started with: the saves, the
logs, the downloads, and the database of the server inside the game with its journal, which hold the session's keys.
A folder left open to others by an earlier version is closed, all that is in it too, but not what a link in it leads to.
A folder that holds others' files is refused and left as it is."""

import os
import stat
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

DATA = Path("data")
STORE = DATA / "server/server.sqlite"


def open_to_others():
    """Each file that is not 0600 and each folder that is not 0700, with its mode."""
    found = []
    for folder, folders, files in os.walk(DATA):
        for name, wanted in [(name, 0o700) for name in folders] + [(name, 0o600) for name in files]:
            status = (Path(folder) / name).lstat()
            mode = stat.S_IMODE(status.st_mode)
            if mode != wanted and not stat.S_ISLNK(status.st_mode):
                found.append(f"{Path(folder) / name} is {mode:o}")
    return sorted(found)


class PrivateFiles(driver.PlayTest):
    def test_every_file_in_the_data_folder_is_the_users_alone(self):
        before = os.umask(0)
        self.addCleanup(os.umask, before)
        with driver.Game() as game:
            game.do("wait 40", "away 30", "wait 5")
            # While it runs, the server's journal lies beside its database.
            self.assertTrue(list(STORE.parent.glob("server.sqlite-*")))
            self.assertEqual(open_to_others(), [])
        self.assertEqual(stat.S_IMODE(DATA.stat().st_mode), 0o700)
        self.assertEqual(open_to_others(), [])

        # As an earlier version left them, with a link to a file of someone else's.
        DATA.chmod(0o755)
        STORE.chmod(0o644)
        (DATA / "device.key").chmod(0o666)
        for folder in ("server", "phone"):
            (DATA / folder).chmod(0o777)
        theirs = Path("theirs.txt")
        theirs.write_text("not the game's")
        theirs.chmod(0o644)
        (DATA / "theirs.txt").symlink_to(theirs.resolve())
        with driver.Game("--now", "2027-01-05T13:00:00Z") as game:
            game.do("wait 5")
            self.assertEqual(open_to_others(), [])
        self.assertEqual(open_to_others(), [])
        self.assertEqual(stat.S_IMODE(theirs.stat().st_mode), 0o644)

    def test_a_folder_of_other_files_is_refused_and_left_alone(self):
        home = Path("home")
        home.mkdir(exist_ok=True)
        (home / "letter.txt").write_text("dear")
        home.chmod(0o755)
        run = subprocess.run(driver.command_line("--script", "-", data=home), input="", capture_output=True,
                             encoding="utf-8", timeout=120)
        self.assertEqual(run.returncode, 2)
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
        self.assertIn(str(home), run.stderr)
        self.assertEqual(sorted(path.name for path in home.iterdir()), ["letter.txt"])
        self.assertEqual(stat.S_IMODE(home.stat().st_mode), 0o755)


unittest.main()
