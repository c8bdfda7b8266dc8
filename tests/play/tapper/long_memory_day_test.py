"""A day of the game's clock in one run, on a save in the middle of the game: rounds of random play and of the phone
put away, with the resident memory sampled after each. Once the first rounds have warmed the caches, it stays flat.
VZ_DAY_HOURS sets a shorter or longer day."""

import os
import re
import statistics
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import tapper  # noqa: E402

DAY_SECONDS = float(os.environ.get("VZ_DAY_HOURS", "24")) * 3600
SIZE = ("--size", "540x960")
OFFLINE = (r"Network is unreachable", r"Timeout was reached", r"\(CallFailed\)")
# A round: some moves, a while of watching the map, then half an hour away in all.
MOVES_A_ROUND = 25
WATCH_SECONDS = 120
ROUND_SECONDS = 1800
# The absences are the round's own; the tapper only plays.
PLAY = {kind: weight for kind, weight in tapper.MOVES.items() if kind != "away"}
# Growth from the second quarter of the day to the last that still counts as flat.
MOST_GROWTH = 0.05
CLOCK_MOVES = re.compile(r"^(?:wait|away) (\S+)$|^hold .* (\S+)$")


def resident_kib(process):
    status = Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(r"(?m)^VmRSS:\s+(\d+) kB", status).group(1))


def seconds_of(command):
    match = CLOCK_MOVES.match(command)
    return float(match.group(1) or match.group(2)) if match else 0


class MemoryOverADay(driver.PlayTest):
    def test_resident_memory_stays_flat_over_a_day(self):
        with driver.Game(*SIZE, "--scene", "Stage/RankFive", program="stage") as game:
            game.do("wait 8")
        someone = tapper.Tapper(lambda: driver.Game(*SIZE, allowed_errors=OFFLINE), 1, PLAY)
        someone.ask("wait 10")
        samples, played = [], 0.0
        while played < DAY_SECONDS:
            first = len(someone.moves)
            for _ in range(MOVES_A_ROUND):
                someone.move()
            someone.check_way_on()
            round_moves = [command for command, _ in someone.moves[first:]]
            spent = sum(map(seconds_of, round_moves)) + 0.1 * len(round_moves) + WATCH_SECONDS
            someone.ask(f"wait {WATCH_SECONDS}")
            someone.ask(f"away {max(ROUND_SECONDS - spent, 0):.0f}")
            played += max(spent, ROUND_SECONDS)
            samples.append((played / 3600, resident_kib(someone.game.process)))
        someone.game.close()

        self.assertEqual(someone.restarts, 0, "one run must last the day")
        quarter = len(samples) // 4
        settled = statistics.mean(kib for _, kib in samples[quarter:2 * quarter])
        late = statistics.mean(kib for _, kib in samples[-quarter:])
        print("hour MiB: " + ", ".join(f"{hour:.1f} {kib / 1024:.0f}" for hour, kib in samples), flush=True)
        print(f"settled {settled / 1024:.1f} MiB, last quarter {late / 1024:.1f} MiB, "
              f"peak {max(kib for _, kib in samples) / 1024:.1f} MiB", flush=True)
        self.assertLess(late, settled * (1 + MOST_GROWTH), "resident memory grows over the day")


unittest.main()
