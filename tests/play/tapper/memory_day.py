"""A day of the game's clock in one run, on a save in the middle of the game: rounds of the test player's play and of
the phone put away, with the resident memory sampled after each. Once the first rounds have warmed the caches, it must
stay flat. VZ_DAY_HOURS sets a shorter or longer day. It takes minutes, so it is no ctest test; from tests/play:
VZ_BUILD_DIR=../../build/dev python3 -B run.py tapper/memory_day.py ../../build/dev/play/memory_day"""

import os
import re
import statistics
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

DAY_SECONDS = float(os.environ.get("VZ_DAY_HOURS", "24")) * 3600
SIZE = ("--size", "540x960")
# A round: the player's steps (a second or so each), a while of watching the map, then half an hour away in all.
STEPS_A_ROUND = 60
STEP_SECONDS = 1
WATCH_SECONDS = 60
ROUND_SECONDS = 1800
# Growth from the second quarter of the day to the last that still counts as flat.
MOST_GROWTH = 0.05


def resident_kib(process):
    status = Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(r"(?m)^VmRSS:\s+(\d+) kB", status).group(1))


class MemoryOverADay(driver.PlayTest):
    def test_resident_memory_stays_flat_over_a_day(self):
        with driver.Game(*SIZE, "--scene", "Stage/RankFive", program="stage") as game:
            game.do("wait 8")
        with driver.Game(*SIZE) as game:
            game.do("wait 10")
            someone = player.Player(game, photograph=False)
            samples, played = [], 0.0
            while played < DAY_SECONDS:
                away_before = someone.waited_seconds
                steps = iter(range(STEPS_A_ROUND))
                someone.play_until(lambda: next(steps, None) is None)
                spent = STEPS_A_ROUND * STEP_SECONDS + WATCH_SECONDS + someone.waited_seconds - away_before
                game.do(f"wait {WATCH_SECONDS}", f"away {max(ROUND_SECONDS - spent, 0):.0f}")
                played += max(spent, ROUND_SECONDS)
                samples.append((played / 3600, resident_kib(game.process)))
                print(f"hour {samples[-1][0]:.1f}: {samples[-1][1] / 1024:.1f} MiB", flush=True)

        quarter = len(samples) // 4
        settled = statistics.mean(kib for _, kib in samples[quarter:2 * quarter])
        late = statistics.mean(kib for _, kib in samples[-quarter:])
        print(f"settled {settled / 1024:.1f} MiB, last quarter {late / 1024:.1f} MiB, "
              f"peak {max(kib for _, kib in samples) / 1024:.1f} MiB", flush=True)
        self.assertLess(late, settled * (1 + MOST_GROWTH), "resident memory grows over the day")


unittest.main()
