"""Once the day's two pitches are played, the map's pitch button counts down to the next one in a pill beside it:
its wait keeps capitals at least 9 pixels tall, in German, whose units are longer, as in English, on a small window, a
middling one and a large one, and the pill holds the whole wait, no taller than the button and clear of it."""

import itertools
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

READABLE = 9
POPUP = "PopupBiddingGame"
PRIZE = "RewardPopup/Card"
SCREEN = "ScreenBiddingGame"




def play_the_day_s_pitches(game, window):
    """Both of the day's pitches from the map's button, each lost by not tapping, and back to the map."""
    centre = driver.moved("tap 270 480", window)
    game.close_offers()
    game.do("tap Bidding/Default", f"wait-for {POPUP}/Frame 5", "wait 1")
    for _ in range(2):
        game.do(f"tap {POPUP}/Frame/Body/Play/Default", f"wait-for {SCREEN}/Frame 10", "wait 1")
        game.until("Countdown/Label", (centre, "wait 0.7"))
        game.do("wait-gone Countdown/Label 5", "wait-for TimesUp/Label 15", "wait 2.5", "wait-for Left/Bubble/Label 5",
                "wait 1", centre, "wait 0.3", centre, f"wait-gone {SCREEN}/Frame 5", f"wait-for {PRIZE}/Claim 10",
                "wait 0.5", f"tap {PRIZE}/Claim/Default", f"wait-gone {PRIZE}/Claim 5", f"wait-gone {POPUP}/Frame 5")
        game.until(f"{POPUP}/Frame", (centre, "wait 1"))
        game.do("wait 1")
    game.do("key Escape", f"wait-gone {POPUP}/Frame 5")
    game.close_offers()


def contains(outer, inner):
    return driver.inside(inner[:2], outer) and driver.inside((inner[0] + inner[2], inner[1] + inner[3]), outer)


class WaitPill(driver.PlayTest):
    def test_the_wait_for_the_next_pitch_reads_inside_its_pill(self):
        for locale, size in itertools.product(("de-DE", "en-US"), ("360x640", "540x960", "1080x1920")):
            window = tuple(int(side) for side in size.split("x"))
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/RankFive", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60")
                play_the_day_s_pitches(game, window)
                game.do(f"screenshot wait_{locale}_{size}.png")
                things = {thing["path"].split("/Bidding/")[-1]: thing for thing in game.dump()
                          if "/Bidding/" in thing["path"]}
                label, pill, button = things["Timer/Label"], things["Timer"], things["Default"]
                self.assertRegex(label["text"], r"\d", "the pill counts down")
                self.assertGreaterEqual(label["letters"], READABLE, label["text"])
                self.assertTrue(contains(pill["rect"], label["rect"]), (pill["rect"], label["rect"]))
                self.assertTrue(contains([0, 0, *window], pill["rect"]), pill["rect"])
                self.assertLessEqual(pill["rect"][3], button["rect"][3])
                self.assertFalse(driver.overlaps(pill["rect"], button["rect"]), (pill["rect"], button["rect"]))


if __name__ == "__main__":
    unittest.main()
