"""The bidding game by taps, from the map's button: a pitch won by tapping fast and one lost by not tapping, each
with its prize; then the wait for the next pitch, the video that plays early, and new prizes after the night."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

POPUP = "PopupBiddingGame"
PRIZE = "RewardPopup/Card"
SCREEN = "ScreenBiddingGame"
CENTRE = "tap 270 480"
PLAY = f"{POPUP}/Frame/Body/Play/Default"
PLAY_EARLY = f"{POPUP}/Frame/Body/PlayEarly/Default"


def stage(data="data"):
    return driver.Game("--scene", "Stage/RankFive", "--size", "540x960", program="stage", data=data)


def visible(game, path_end):
    return bool(game.find(path_end))




def open_popup(game):
    game.close_offers()
    game.do("tap Bidding/Default", f"wait-for {POPUP}/Frame 5", "wait 1")


def play_pitch(game, taps, shot):
    """Through the banter, the countdown and the bidding to the entrepreneur's last word."""
    game.do(f"wait-for {SCREEN}/Frame 10", "wait 1")
    game.until("Countdown/Label", (CENTRE, "wait 0.7"))
    game.do("wait 1.2", f"screenshot {shot}_countdown.png", "wait-gone Countdown/Label 5")
    for index in range(taps):
        game.do("tap 270 620")
        if index == taps // 2:
            game.do(f"screenshot {shot}_bidding.png")
    game.do("wait-for TimesUp/Label 15", "wait 2.5", f"screenshot {shot}_result.png")
    game.do("wait-for Left/Bubble/Label 5", "wait 1", CENTRE, "wait 0.3", CENTRE)
    game.do(f"wait-gone {SCREEN}/Frame 5", f"wait-for {PRIZE}/Claim 10", "wait 0.5", f"screenshot {shot}_prize.png")
    header = game.text(f"{PRIZE}/Header")
    game.do(f"tap {PRIZE}/Claim/Default", f"wait-gone {PRIZE}/Claim 5", f"wait-gone {POPUP}/Frame 5")
    # The prize's reveal, then the popup again.
    game.until(f"{POPUP}/Frame", (CENTRE, "wait 1"))
    game.do("wait 1")
    return header


class Pitches(driver.PlayTest):
    def test_won_lost_waited_for_played_early_and_new_prizes(self):
        with stage() as game:
            game.do("wait-for HUD 60")
            open_popup(game)
            game.do("screenshot popup_first.png")
            # The pitch names its product in English too: its picture has no words.
            self.assertTrue(game.text(f"{POPUP}/Frame/Body/Pitch/Name"))
            self.assertFalse(visible(game, f"{POPUP}/Frame/Close"), "no way out before the first pitch")
            game.do("key Escape", "wait 1", f"wait-for {POPUP}/Frame 2")

            game.do(f"tap {PLAY}")
            self.assertEqual(play_pitch(game, 160, "won"), "You won the pitch!")
            game.do("screenshot popup_after_win.png")
            self.assertTrue(visible(game, "Prizes/Prize00/Check/Mark"))

            game.do(f"tap {PLAY}")
            self.assertEqual(play_pitch(game, 0, "lost"), "Thanks for taking part!")

            # Two pitches today: the next one waits, and only the video plays it early.
            game.do("wait-for NextPitch/Label 5", "screenshot waiting.png")
            self.assertIn("Next pitch in", game.text("NextPitch/Label"))
            self.assertFalse(visible(game, PLAY))
            # A pitch was played today, so the popup now closes, and the map's button counts down.
            game.do("key Escape", f"wait-gone {POPUP}/Frame 5")
            game.close_offers()
            game.do("screenshot map_button_waiting.png")
            self.assertNotEqual(game.text("Bidding/Timer/Label"), "Ready!")
            game.do("tap Bidding/Default", f"wait-for {POPUP}/Frame 5", "wait 1")
            game.do(f"tap {PLAY_EARLY}", 'wait-for "Close" 5', "wait 11", 'tap "Close"')
            self.assertEqual(play_pitch(game, 160, "early"), "You won the pitch!")

            # After the night the day's prizes are new, and nothing is won of them yet.
            game.do("key Escape", f"wait-gone {POPUP}/Frame 5", "away 86400")
            open_popup(game)
            game.do("screenshot new_prizes.png")
            self.assertFalse(visible(game, "Prizes/Prize00/Check/Mark"))
            self.assertTrue(visible(game, PLAY))


unittest.main()
