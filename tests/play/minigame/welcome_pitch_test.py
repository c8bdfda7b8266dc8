"""Back on a day whose pitch is still open: the welcome back leads into that pitch, whose popup cannot be left before it
is played; once played, it closes to the map, and a later return on the same day only collects the earnings."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZE = ("--size", "540x960")
BUTTON = "PopupWelcomeBack/Frame/Body/Collect"
POPUP = "PopupBiddingGame/Frame"


class WelcomePitch(driver.PlayTest):
    def test_the_welcome_back_leads_into_the_days_pitch(self):
        with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-18T16:00:00Z", *SIZE,
                         program="stage") as game:
            game.do("wait 20")

        with driver.Game("--now", "2027-01-18T16:05:00Z", *SIZE) as game:
            game.do('wait-for "Welcome back!" 60', "wait 1", "screenshot welcome_to_pitch.png")
            self.assertEqual(game.text(f"{BUTTON}/Content/Row/Label"), "On to today's pitch!")
            game.do(f"tap {BUTTON}/Default", f"wait-for {POPUP}/Body/Play/Default 10", "wait 1",
                    "screenshot pitch_popup.png")
            self.assertEqual(game.popups()[-1], "PopupBiddingGame")
            # Nothing played today: no way out but the pitch.
            self.assertFalse(game.find(f"{POPUP}/Close/Default"))
            game.do("key Escape", "wait 1", f"wait-for {POPUP}/Body/Play/Default 2")

            game.do(*driver.DAY_PITCH, "wait 2")
            game.past_greetings()
            game.do("wait 1", "screenshot map_after_pitch.png")
            self.assertNotIn("PopupBiddingGame", game.popups())
            self.assertTrue(game.find("HUDTop/Frame/Rank"))

            # The day's pitch is played: coming back later the same day only collects.
            game.do("away 3600", 'wait-for "Welcome back!" 30', "wait 1", "screenshot welcome_again.png")
            self.assertEqual(game.text(f"{BUTTON}/Content/Row/Label"), "Collect")
            game.do(f"tap {BUTTON}/Default", 'wait-gone "Welcome back!" 5', "wait 2")
            self.assertNotIn("PopupBiddingGame", game.popups())


unittest.main()
