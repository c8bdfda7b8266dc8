"""The first pitch's banter waits for a tap with its small call to go on inside its dark panel, under the upper bubble
and clear of both bubbles, on a small window in German and on a middling one in English, through its first lines."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CUE = "Banter/Backdrop/TapToContinue"


def rect_of(things, end):
    found = [thing["rect"] for thing in things if thing["path"].endswith(end)]
    return found[0] if found else None


class BanterCue(driver.PlayTest):
    def test_the_call_to_go_on_stands_inside_the_panel_clear_of_the_bubbles(self):
        driver.fresh_games(self, (((360, 640), "de-DE"), ((540, 960), "en-US")), self.through_the_banter)

    def through_the_banter(self, game, size, name):
        game.onboard(through="TutorialAvatarSelection_01")
        game.do("wait 0.5", "wait-gone VideoController/Panel/Picture 10", "wait-for ScreenBiddingGame/Frame 30")
        for line in range(3):
            game.do(f"wait-for {CUE} 30", "wait 1.5", f"screenshot banter_{name}_{line}.png")
            things = game.dump()
            cue, panel = rect_of(things, CUE), rect_of(things, "Banter/Backdrop")
            self.assertTrue(driver.inside((cue[0], cue[1]), panel) and
                            driver.inside((cue[0] + cue[2], cue[1] + cue[3]), panel), f"{cue} in {panel}")
            for bubble in ("Banter/Left/Bubble", "Banter/Right/Bubble"):
                shown = rect_of(things, bubble)
                self.assertFalse(shown and driver.overlaps(cue, shown), f"{bubble} at {shown}, cue {cue}")
            game.do(driver.moved("tap 270 600", size), "wait 0.5")

if __name__ == "__main__":
    unittest.main()
