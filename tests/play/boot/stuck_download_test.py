"""While the content will not come, the download screen lets the player write to us, and then offers to quit."""

import contextlib
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


class StuckDownload(driver.PlayTest):
    def test_the_player_can_write_to_us_and_then_quit(self):
        with driver.Game("--debug-build") as game:
            game.do("wait 8")
        with driver.Game("--debug-build") as game:
            game.do("wait-for BundleError 2", "tap BundleError", "wait 10",
                    'wait-for "DEBUG BUNDLE ERROR: failed" 1', "wait-for Feedback 1")
            self.assertFalse(game.find("QuitGame"), "the offer to quit comes after the feedback")
            game.do("screenshot stuck.png", "tap Feedback", "wait-for ScreenUserFeedback 5", "wait 1",
                    "screenshot feedback.png")
            self.assertFalse(game.find("QuitGame"))
            game.do("tap Header/Close", "wait-gone ScreenUserFeedback 5", "wait-for QuitGame 2",
                    "wait 0.5", "screenshot quit_offer.png")
            game.ask("tap QuitGame")
            # Frames run only while a command is in hand; the game may have quit on the frames of the tap already.
            with contextlib.suppress(BrokenPipeError):
                game.process.stdin.write("wait 5\n")
                game.process.stdin.flush()
            self.assertEqual(game.process.wait(60), 0)


unittest.main()
