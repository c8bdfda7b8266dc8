"""The test player takes a fresh save to rank 11 by taps alone, as a person who plays a few times a day: it follows the
arrows and the calls, asks its quests the way, saves up for the next city, spends its upgrade funds, free crates, gifts
and boosts as they come, and puts the phone away between sessions.
On the way it meets every guided step of the main world, each of which is photographed when it first shows, and the
log stays free of errors."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

TABLE = Path(__file__).resolve().parents[3] / "content" / "generate" / "tables" / "tutorials.table"
# Steps that this player cannot meet: the festival's own, which need a running festival.
NOT_MET = {
    "TutorialFestival_00": "shows in a festival world",
    "TutorialFestival_01": "shows in a festival world",
}
# The first start's steps that pass too quickly to be seen by a look between two actions: the splash, which shows for
# a moment before the film.
PASSING = {"TutorialNewPlayer_00"}
FINAL_RANK = 11
# A session of play, and the hours that the phone lies away between two of them.
SESSION_STEPS = 160
BREAK_SECONDS = 4 * 3600
# The play that a rank may take. The later ranks ask for the most: rank 11 takes 2,300 to 3,700 actions, so the
# allowance keeps a wide margin over that.
RANK_MINUTES = 150


def lessons():
    """The guided steps of the game, by the table that their templates are made from."""
    rows = [line.split("|") for line in TABLE.read_text(encoding="utf-8").splitlines()
            if line.startswith("Tutorial") and "|" in line]
    return {row[0].strip() for row in rows if row[1].strip() == "live"}


def past_rank(game_player, rank):
    return lambda: (game_player.rank() or 0) >= rank and not game_player.showing(*player.RANK_UP_VIEWS)


class ElevenRanks(driver.PlayTest):
    def test_rank_11_by_taps_meeting_every_lesson(self):
        began = time.monotonic()
        with driver.Game("--size", "540x960") as game:
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = player.Player(game, "en-US", session_steps=SESSION_STEPS, break_seconds=BREAK_SECONDS)
            for rank in range(2, FINAL_RANK + 1):
                someone.play_until(past_rank(someone, rank), minutes=RANK_MINUTES)
                print(f"rank {rank}: {len(someone.actions)} actions, {someone.waited_seconds // 3600} h away, "
                      f"{time.monotonic() - began:.0f} s", flush=True)
            # The festivals' opening is told on the map once the rank-up is over.
            someone.play_until(lambda: "TutorialEventsUnlocked_00" in someone.seen, minutes=10)
            missed = lessons() - set(NOT_MET) - PASSING - someone.seen
            self.assertEqual(missed, set(), f"lessons not met by rank {FINAL_RANK}")
            for view in ("WidgetHintUp", "WidgetHintDown", "HintBanner", "ScreenTrade", "PopupRankUp",
                         "ScreenAdvisorCollection", "ScreenShop", "ScreenBiddingGame", "ScreenProfitBoost",
                         "PopupPurchaseConfirmation"):
                self.assertIn(view, someone.seen)


unittest.main()
