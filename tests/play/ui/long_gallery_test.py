"""Every view that a play script photographs, again at a small phone's window and at a wide desktop one, in English and
in German. The scripts are written for 540x960; a point that one taps or drags is moved to where the same spot of the
game lies in the other window. Each script must still pass there: what it waits for shows, and what it taps is in
reach and not covered. The screenshots stay in a folder per script and size, for a person to look through."""

import concurrent.futures
import datetime
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import run  # noqa: E402

PLAY = Path(__file__).resolve().parents[1]
SMALL, WIDE = (360, 640), (1280, 720)
# The scripts that photograph the views (not those of the engine's own tests): German ones at both sizes, the others at
# the small.
PHOTOGRAPHERS = sorted(path for path in PLAY.glob("*/*.play") if path.parent.name not in ("engine", "debug")
                       and any(line.startswith("screenshot ") for _, line in run.lines_of(path)))
GERMAN = [path for path in PHOTOGRAPHERS if path.stem.endswith("_de")]
ENGLISH = [path for path in PHOTOGRAPHERS if path not in GERMAN]


def replay(script, size):
    """Plays the script in this folder at `size`."""
    start = datetime.datetime.fromisoformat(driver.START)
    for index, each in enumerate(run.runs_of(script)):
        each.options += ["--size", f"{size[0]}x{size[1]}"]
        each.commands = [(place, driver.moved(command, size)) for place, command in each.commands]
        run.play(each, start + datetime.timedelta(hours=index))


def replay_apart(script, size):
    """The replay in a process and folder of its own, so that three can run at once: its error, or None."""
    folder = Path(f"{script.parent.name}_{script.stem}_{size[0]}x{size[1]}")
    folder.mkdir()
    done = subprocess.run([sys.executable, __file__, "--replay", str(script), f"{size[0]}x{size[1]}"], cwd=folder,
                          capture_output=True, encoding="utf-8", errors="replace", timeout=900)
    return None if done.returncode == 0 else f"{folder}: {done.stdout[-3000:]}{done.stderr[-3000:]}"


class Gallery(unittest.TestCase):
    def test_every_photographed_view_small_and_wide(self):
        jobs = [(script, size) for script in GERMAN for size in (SMALL, WIDE)] + [(script, SMALL) for script in ENGLISH]
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            errors = list(pool.map(lambda job: replay_apart(*job), jobs))
        for (script, size), error in zip(jobs, errors):
            with self.subTest(script=f"{script.parent.name}/{script.name}", size=size):
                self.assertIsNone(error)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--replay"]:
        replay(Path(sys.argv[2]), tuple(int(n) for n in sys.argv[3].split("x")))
    else:
        unittest.main()
