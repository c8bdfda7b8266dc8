"""At the end of the first pitch the investors who dropped out say so in a badge above their faces, clear of their
heads, and the winner's stars leave the call to go on clear, on a small window in German and on the window the scripts
are written for in English."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PITCH = list(driver.steps_of(Path(__file__).resolve().parents[1] / "first_pitch.steps"))
BARS = "ScreenBiddingGame/Frame/SafeArea/BetweenBars/Body/Bars/"


class OutBadges(driver.PlayTest):
    def test_the_badges_of_those_out_stand_clear_of_their_heads(self):
        driver.fresh_games(self, (((360, 640), "de-DE"), ((540, 960), "en-US")), self.up_to_the_winner)

    def up_to_the_winner(self, game, size, name):
        # Up to the winner's call, when every investor is out.
        last = max(index for index, command in enumerate(PITCH) if "/Body/Winner" in command)
        for command in PITCH[:last + 1]:
            game.do(driver.moved(command, size))
        game.do("wait 1", f"screenshot out_{name}.png")
        things = game.dump()
        badges = {thing["path"].split(BARS)[1].split("/")[0]: thing["rect"] for thing in things
                  if thing["path"].endswith("/Out") and BARS in thing["path"]}
        busts = {thing["path"].split(BARS)[1].split("/")[0]: thing["rect"] for thing in things
                 if thing["path"].endswith("/Face/Bust") and BARS in thing["path"]}
        self.assertEqual(len(badges), 4, badges)
        for bar, badge in badges.items():
            head = driver.head_of(busts[bar])
            self.assertFalse(driver.overlaps(badge, head), f"{bar}: the badge {badge} over the head {head}")
        # The winner's stars leave the call to go on to read, once the winner has spoken.
        game.do("wait-for Banter/Backdrop/TapToContinue 15", "wait 1", f"screenshot winner_{name}.png")
        things = game.dump()
        stars, cue = (next(thing["rect"] for thing in things if thing["path"].endswith(end))
                      for end in ("/Winner/Stars", "Banter/Backdrop/TapToContinue"))
        self.assertFalse(driver.overlaps(stars, cue), f"the stars {stars} over the call {cue}")

if __name__ == "__main__":
    unittest.main()
