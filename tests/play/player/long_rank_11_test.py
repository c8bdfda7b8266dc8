"""The test player takes a fresh save as far as rank 11 by taps alone, rank by rank, and reports how long each took:
taps, time played and time put away. Slow: it is left out of the quick runs."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

TARGET_RANK = 11


class RankEleven(driver.PlayTest):
    def test_a_fresh_save_to_rank_11(self):
        began = time.monotonic()
        with driver.Game("--size", "540x960") as game:
            game.do('wait-for "Choose a business" 60', "wait 3")
            # Sessions of about ten minutes, four a day.
            someone = player.Player(game, session_steps=400, break_seconds=6 * 3600)
            for rank in range(2, TARGET_RANK + 1):
                someone.play_until(
                    lambda: (someone.rank() or 0) >= rank and not someone.showing(*player.RANK_UP_VIEWS), minutes=240)
                game.do(f"screenshot rank_{rank:02}.png")
                print(f"rank {rank}: {len(someone.actions)} actions, {someone.waited_seconds / 3600:.1f} h away, "
                      f"{time.monotonic() - began:.0f} s", flush=True)


unittest.main()
