"""The tapper plays a fresh start, a save in the middle of the game and one inside a festival, a few hundred moves
each, with no crash, no logged error and no dead end. VZ_TAPPER_MOVES sets a longer run, VZ_TAPPER_STARTS (names with
commas) plays only some of the starts and VZ_TAPPER_SEED throws other dice."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import tapper  # noqa: E402

MOVES = int(os.environ.get("VZ_TAPPER_MOVES", "300"))
FIRST_SEED = int(os.environ.get("VZ_TAPPER_SEED", "1"))
SIZE = ("--size", "540x960")
# A call that the cut network fails is logged as an error, and the game goes on.
OFFLINE = (r"Network is unreachable", r"Timeout was reached", r"\(CallFailed\)")
STARTS = {
    "fresh": ((), {}),
    "middle": (("--scene", "Stage/RankFive"), {"program": "stage"}),
    "festival": (("--scene", "Stage/Festival/InFestival", "--now", "2027-01-06T12:00:00Z"), {"program": "stage"}),
}


class RandomMoves(driver.PlayTest):
    def test_random_moves_from_three_saves(self):
        chosen = os.environ.get("VZ_TAPPER_STARTS", ",".join(STARTS)).split(",")
        for seed, (name, (options, how)) in enumerate(STARTS.items(), FIRST_SEED):
            if name not in chosen:
                continue
            with self.subTest(start=name):
                os.makedirs(name)
                data = Path(name) / "data"
                starts = iter([driver.Game(*SIZE, *options, "--seed", str(seed), data=data, allowed_errors=OFFLINE, **how)])

                def start():
                    # After the first, every start is the game's own, on the same save.
                    game = next(starts, None) or driver.Game(*SIZE, "--seed", str(seed), data=data, allowed_errors=OFFLINE)
                    game.do("wait 10")
                    return game

                someone = tapper.Tapper(start, seed)
                someone.play(MOVES)
                print(f"{name}: {len(someone.moves)} moves, {someone.restarts} restarts", flush=True)


unittest.main()
