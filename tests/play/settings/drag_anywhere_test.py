"""The settings list scrolls by a drag that starts wherever the thumb lies: on the player's face, a button, a switch,
the language row or a volume's slider, on a small window. A drag up or down leaves what it started on as it was; a
drag across a slider still sets its volume."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ROWS = "ScreenSettings/Frame/SafeArea/BetweenBars/Body/Rows/View/Rows/"
# Where the drags start, by the end of their paths, and what shows their state.
STARTS = {"Account/Face/Avatar": None, "Account/CloudLoad/Default": None,
          "Game/Profits/Toggle": "Game/Profits/Toggle/Knob", "Language": None,
          "Sound/Music/Slider": "Sound/Music/Slider/Track/Thumb"}
MARK = "Account/Feedback/Default"


class DragAnywhere(driver.PlayTest):
    def rect(self, game, end):
        found = [thing["rect"] for thing in game.dump() if thing["path"].endswith(ROWS + end)]
        self.assertTrue(found, end)
        return found[0]

    def test_a_drag_from_any_control_scrolls_the_list(self):
        with driver.Game("--scene", "Stage/Further", "--size", "360x640", program="stage",
                         allowed_errors=["there is no asset 'Assets/Art/Materials/Advisors/MAT_AdvisorQuest"]) as game:
            game.do("wait-for HUDTop/Frame/Rank 40", "wait 3", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10",
                    "wait 1.5")
            for start, state in STARTS.items():
                with self.subTest(start=start):
                    x, y = (round(side) for side in driver.middle(self.rect(game, start)))
                    mark = self.rect(game, MARK)[1]
                    before = state and self.rect(game, state)[0]
                    game.do(f"drag {x} {y} {x} {y - 120}", "wait 1")
                    self.assertLess(self.rect(game, MARK)[1], mark - 80, f"a drag from {start} at {x},{y}")
                    game.do(*["drag 180 200 180 560", "wait 0.5"] * 3, "wait 1")
                    self.assertEqual(self.rect(game, MARK)[1], mark, "back at the top")
                    if state:
                        self.assertEqual(self.rect(game, state)[0], before, f"{start} was left as it was")
            # Across, the slider follows the thumb, and the list stays.
            thumb, track = self.rect(game, STARTS["Sound/Music/Slider"]), self.rect(game, "Sound/Music/Slider/Track")
            x, y = (round(side) for side in driver.middle(thumb))
            mark = self.rect(game, MARK)[1]
            game.do(f"drag {x} {y} {track[0] + track[2] - 4} {y}", "wait 1")
            self.assertGreater(self.rect(game, STARTS["Sound/Music/Slider"])[0], thumb[0] + 20)
            self.assertEqual(self.rect(game, MARK)[1], mark)


if __name__ == "__main__":
    unittest.main()
