"""What the player sets on the settings screen is kept across a restart."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

OPEN = ("wait-for HUD 60", "wait 2", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1")


def toggled_on(game, row):
    """A toggle's knob sits right when it is on."""
    track = game.find(f"{row}/Toggle/Track")[0]["rect"]
    knob = game.find(f"{row}/Toggle/Knob")[0]["rect"]
    return knob[0] + knob[2] / 2 > track[0] + track[2] / 2


class Settings(driver.PlayTest):
    def test_switches_volumes_and_language_survive_a_restart(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do(*OPEN, "screenshot settings.png")
            self.assertTrue(toggled_on(game, "Notifications"))
            thumb = game.find("Music/Slider/Track/Thumb")[0]["rect"]
            y = thumb[1] + thumb[3] / 2
            game.do("tap Notifications/Toggle", "tap Vibration/Toggle", "wait 1",
                    f"drag {thumb[0] + thumb[2] / 2} {y} 470 {y}", "wait 1")
            self.assertFalse(toggled_on(game, "Notifications"))
            moved = game.find("Music/Slider/Track/Thumb")[0]["rect"][0]
            self.assertGreater(moved, thumb[0] + 40)
            game.do("tap Language", "wait 1", "screenshot languages.png", 'tap "Deutsch"', "wait 1")
            self.assertEqual(game.text("Language/Current"), "Deutsch")
        with driver.Game("--size", "540x960") as game:
            game.do(*OPEN, "screenshot settings_de.png")
            self.assertEqual(game.text("Titles/Title"), "Einstellungen")
            self.assertFalse(toggled_on(game, "Notifications"))
            self.assertFalse(toggled_on(game, "Vibration"))
            self.assertTrue(toggled_on(game, "Profits"))
            self.assertAlmostEqual(game.find("Music/Slider/Track/Thumb")[0]["rect"][0], moved, delta=2)

    def test_the_account_line_says_what_is_to_come(self):
        # The line under the version speaks of the player's account, which is still to come: its caption stands beside
        # it on the same row, and neither runs into the other.
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do(*OPEN)
            # The foot of the list.
            game.do(*["drag 270 800 270 300", "wait 0.5"] * 4, "wait 1", "screenshot about.png")
            caption, line = (game.find(f"About/{name}")[0] for name in ("AccountCaption", "Account"))
            self.assertEqual((caption["text"], line["text"]), ("Player account:", "Coming soon"))
            self.assertFalse(driver.overlaps(caption["rect"], line["rect"]))
            self.assertAlmostEqual(caption["rect"][1], line["rect"][1], delta=2)
            self.assertLess(caption["rect"][0], line["rect"][0])


if __name__ == "__main__":
    unittest.main()
