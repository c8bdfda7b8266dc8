"""The phone's date moved back and forth: each start sets the clock (`--now`) a day on, a year on, back, back again,
a year on again and so on, and within a start the tapper waits and puts the phone away. The cash that the trades earn
may grow by what the clock shows for the first time and by the time really spent, never more: a year set ahead, then
back twice and ahead again, is paid once."""

import datetime
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import tapper  # noqa: E402

SIZE = ("--size", "540x960")
SOFT = "HUDTop/Frame/Soft/Label"
EARNED = "PopupWelcomeBack/Frame/Body/Default/Column/Earned/Amount"
SUFFIXES = {"": 1, "K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}
HOUR = 3600
DAY = 24 * HOUR
YEAR = 365 * DAY
# Where each start after the first sets the clock, from the first one's.
STARTS = (DAY, YEAR, 2 * HOUR, 3 * HOUR, YEAR + DAY, 4 * HOUR, YEAR + 2 * DAY)
# At each start: time for the welcome back and the counter, then the tapper's waits and times away.
SETTLE = 10
MOVES = 5
KINDS = {"wait": 3, "away": 1}
# The tapper's pause after each move.
PAUSE = 0.1


def stamp(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def amount(text):
    """A shown amount, and what its rounding may hide: a unit of its last digit."""
    match = re.fullmatch(r"([\d,]+)(?:\.(\d+))? ?([A-Z]*)", text)
    assert match, f"cash reads {text!r}"
    whole, decimals, suffix = match.groups()
    unit = SUFFIXES[suffix]
    value = (float(whole.replace(",", "")) + float(f"0.{decimals}" if decimals else 0)) * unit
    return value, unit * 10 ** -len(decimals or "")


def balance(game):
    """The HUD's cash, with what an open welcome back keeps from its counter until it is collected."""
    value, rounding = amount(game.text(SOFT))
    if game.find(EARNED):
        earned, earned_rounding = amount(game.text(EARNED))
        value, rounding = value + earned, rounding + earned_rounding
    return value, rounding


def seconds_of(command):
    word, _, number = command.partition(" ")
    return float(number) if word in ("wait", "away") else 0


class ClockMoves(driver.PlayTest):
    def play_at(self, moment, moves=MOVES):
        """One start with the clock at `moment`: the balance, its rounding, and the seconds that the run let pass."""
        someone = tapper.Tapper(lambda: driver.Game(*SIZE, "--now", stamp(moment)), 1, kinds=KINDS)
        someone.ask(f"wait {SETTLE}")
        for _ in range(moves):
            someone.move()
        self.assertEqual(someone.restarts, 0)
        cash = balance(someone.game)
        someone.game.close()
        return cash, SETTLE + sum(seconds_of(command) + PAUSE for command, _ in someone.moves)

    def test_a_clock_set_back_and_forth_pays_each_span_once(self):
        start = datetime.datetime.fromisoformat(driver.play_up_to("Stage/RankFive").replace("Z", "+00:00"))
        # The first two starts only wait, to tell how fast the trades earn.
        (cash, rounding), played = self.play_at(start, moves=0)
        (day_cash, day_rounding), day_played = self.play_at(start + datetime.timedelta(seconds=STARTS[0]), moves=0)
        # The most the trades can earn in a second: what a day brought, over the least time that it can have taken.
        rate = (day_cash + day_rounding - cash + rounding) / (STARTS[0] - played)
        self.assertGreater(rate, 0, "the trades earn nothing")
        latest = max(played, STARTS[0] + day_played)
        cash, rounding = day_cash, day_rounding
        earned = []
        for offset in STARTS[1:]:
            (now_cash, now_rounding), played = self.play_at(start + datetime.timedelta(seconds=offset))
            new = max(0, offset + played - latest) + played
            self.assertLessEqual(now_cash - cash, rate * new + rounding + now_rounding,
                                 f"a start at {offset} s earned more than {new} s bring")
            if offset == YEAR:
                self.assertGreater(now_cash - cash, rate * YEAR * 0.9, "the year ahead was not paid")
            latest = max(latest, offset + played)
            earned.append((offset, round(now_cash - cash), round(rate * new)))
            cash, rounding = now_cash, now_rounding
        print(f"{rate:.3f} a second at most; at each start (clock, earned, most it may): {earned}", flush=True)


unittest.main()
