"""Kills the game (SIGKILL) at a random moment, 200 times on one save: during the start, during play and across an
auto-save. After each kill the save must read whole and hold at least what the last auto-save before the kill held,
and the next start must load it with no logged error. VZ_KILLS sets how many kills. It takes minutes, so it is no
ctest test; from tests/play:
VZ_BUILD_DIR=../../build/dev python3 -B run.py tapper/kills.py ../../build/dev/play/kills"""

import contextlib
import datetime
import os
import random
import re
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import tapper  # noqa: E402
from save_file import lost, read_save  # noqa: E402

KILLS = int(os.environ.get("VZ_KILLS", "200"))
SIZE = ("--size", "540x960")
SAVE = Path("data/VorskZuvoSave.sav")
OFFLINE = (r"Network is unreachable", r"Timeout was reached", r"\(CallFailed\)")
# Long enough to take an auto-save (every 30 s of play) with it, most of the time.
ACROSS_A_SAVE = 40


def stamp(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


class Kills(driver.PlayTest):
    def test_a_kill_loses_nothing_beyond_the_last_save(self):
        dice = random.Random(int(os.environ.get("VZ_TAPPER_SEED", "1")))
        clock = datetime.datetime(2027, 1, 5, 12, tzinfo=datetime.timezone.utc)
        with driver.Game(*SIZE, "--scene", "Stage/RankFive", "--now", stamp(clock), program="stage") as game:
            game.do("wait 8")
        # How long, in real seconds, each last command took the first time it ran to its end.
        lengths = {}
        figures = {"start": 0, "play": 0, "across a save": 0, "saved since": 0}
        for kill in range(KILLS):
            clock += datetime.timedelta(minutes=dice.choice((1, 20, 90)))
            before = read_save(SAVE)
            moment = dice.choices(("start", "play", "across a save"), weights=(2, 3, 5))[0]
            figures[moment] += 1

            def start():
                return driver.Game(*SIZE, "--now", stamp(clock), "--seed", str(kill), allowed_errors=OFFLINE)

            someone = tapper.Tapper(start, kill)
            if moment == "start":
                time.sleep(dice.uniform(0, 4))
            else:
                someone.ask("wait 10")
                for _ in range(dice.randrange(15)):
                    someone.move()
                # The game waits for the next command: what is on disk now is the last save.
                someone.ask("wait 0.1")
                before = read_save(SAVE)
                last = f"wait {ACROSS_A_SAVE if moment == 'across a save' else 2}"
                began = time.monotonic()
                someone.game.process.stdin.write(last + "\n")
                someone.game.process.stdin.flush()
                if last in lengths:
                    time.sleep(dice.uniform(0, lengths[last]))
                else:
                    someone.game.process.stdout.readline()
                    lengths[last] = time.monotonic() - began
            game = someone.game
            game.process.kill()
            game.process.wait()
            with contextlib.suppress(BrokenPipeError):
                game.process.stdin.close()
            game.process.stdout.close()
            faults = [line for line in game.log.splitlines() if driver.LOGGED_FAULT.search(line)
                      and not any(re.search(allowed, line) for allowed in (*OFFLINE, *driver.EXPECTED_FAULTS))]
            self.assertEqual(faults, [], f"kill {kill} ({moment})")
            after = read_save(SAVE)
            figures["saved since"] += after != before
            self.assertEqual(lost(before, after), [], f"kill {kill} ({moment})")
        figures["temporary files left"] = len(list(SAVE.parent.glob("*.tmp")))
        # The last start loads what the last kill left, and plays on.
        with driver.Game(*SIZE, "--now", stamp(clock + datetime.timedelta(hours=1)), allowed_errors=OFFLINE) as game:
            game.do("wait 40")
        self.assertEqual(lost(after, read_save(SAVE)), [])
        print(f"{KILLS} kills: {figures}; real seconds of the last commands {lengths}", flush=True)


unittest.main()
