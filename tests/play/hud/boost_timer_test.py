"""While a profit boost runs, the bottom bar's boost button shows the time left in its name's place, within the button:
in German, whose hours and minutes take more room, on a small phone's window too, where it takes two lines rather than
run into the names of the buttons beside it, and at a readable size. So does the festival button's time left, on a pill
over its icon's foot, clear of its badge."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

BUTTONS = "HUDBottom/Frame/Buttons"
READABLE = 9


class BoostTimer(driver.PlayTest):
    def test_the_time_left_keeps_within_its_button(self):
        for locale, size in (("de-DE", "360x640"), ("de-DE", "540x960"), ("en-US", "360x640")):
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/TutorialsProfitBoost", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                game.do(*driver.FREE_BOOST, "wait-gone TutorialProfitBoost_01 5", "wait 1.5", "key Escape", "wait 2",
                        f"screenshot boost_{locale}_{size}.png")
                things = game.dump()
                timer = [thing for thing in things if thing["path"].endswith(f"{BUTTONS}/Boost/Active/Timer")]
                self.assertEqual(len(timer), 1, "the time left shows")
                timer = timer[0]
                button = [thing["rect"] for thing in things
                          if thing["path"].endswith(f"{BUTTONS}/Boost/Active/Glow")][0]
                # The button's name gives way to the time left.
                self.assertEqual([thing["text"] for thing in things if f"{BUTTONS}/Boost/Available/" in thing["path"]
                                  and thing["text"]], [])
                # It stands on the button's middle, and no name or badge of another button runs into it.
                self.assertAlmostEqual(driver.middle(timer["rect"])[0], driver.middle(button)[0], delta=2)
                neighbours = [thing for thing in things if (thing["text"] or thing["path"].endswith("/Alert/Badge"))
                              and f"/{BUTTONS}/" in f"/{thing['path']}" and "/Boost/" not in thing["path"]
                              and driver.overlaps(thing["rect"], timer["rect"])]
                self.assertEqual(neighbours, [])
                self.assertGreaterEqual(timer["letters"], READABLE)

    def test_the_festival_s_time_left_keeps_clear_of_its_badge_and_readable(self):
        for locale, size in (("de-DE", "360x640"), ("de-DE", "540x960"), ("en-US", "1080x1920")):
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/Festival/Player", "--now", "2027-01-06T12:00:00Z", "--size", size, "--locale",
                    locale, program="stage", data=f"data_festival_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60", f"wait-for {BUTTONS}/Festival/Available/Timer 20", "wait 2",
                        f"screenshot festival_{locale}_{size}.png")
                things = game.dump()
                timer = [thing for thing in things if thing["path"].endswith(f"{BUTTONS}/Festival/Available/Timer")][0]
                button = [thing["rect"] for thing in things if thing["path"].endswith(f"{BUTTONS}/Festival")]
                self.assertTrue(timer["text"])
                self.assertGreaterEqual(timer["letters"], READABLE)
                if button:
                    self.assertAlmostEqual(driver.middle(timer["rect"])[0], driver.middle(button[0])[0], delta=2)
                others = [thing["path"] for thing in things if f"/{BUTTONS}/" in f"/{thing['path']}"
                          and (thing["path"].endswith("/Alert/Badge") or (thing["text"] and "/Festival/" not in
                                                                           thing["path"]))
                          and driver.overlaps(thing["rect"], timer["rect"])]
                self.assertEqual(others, [])


unittest.main()
