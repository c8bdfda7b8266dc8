"""The time left of the pack on offer stands on the shop button in readable letters, within the window, above the
button's name and clear of the badges in the corners of the shop button and of the trades button beside it, at every
size and in both languages, where the time takes two units."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "HUDBottom/Frame/Buttons/Shop"
# What the pill keeps clear of: the names of the shop and of the trades, the badges of a free crate, of the offerwall
# and of the trades, and the free crate's small icon.
CLEAR = re.compile(r"Buttons/(Shop|Trades)/Available/Label$|Buttons/Shop/(Free/Badge|Free/Icon|Offerwall)$"
                   r"|Buttons/Trades/Alert/Badge$")


class ShopPackTimer(driver.PlayTest):
    def test_the_pack_s_time_left_keeps_clear_of_the_names_and_badges(self):
        for size in ("360x640", "540x960", "1080x1920"):
            for locale in ("en-US", "de-DE"):
                width = int(size.split("x")[0])
                data = f"data_{size}_{locale}"
                with driver.Game("--scene", "Stage/ShopRankPack", "--size", size, "--locale", locale,
                                 program="stage", data=data) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                    game.do("wait-for HUD 60", "wait 8")
                # Back an hour and a half later, with the bar of the later ranks.
                with driver.Game("--size", size, "--locale", locale, "--now", "2027-01-05T13:30:00Z",
                                 data=data) as game:
                    game.do("wait-for Buttons/Shop 60", "wait 3")
                    game.past_greetings()
                    game.close_popups()
                    game.do("wait 2", f"screenshot shop_button_{size}_{locale}.png")
                    things = game.dump()
                timer = [thing for thing in things if thing["path"].endswith(f"{SHOP}/PackAvailable/Pill/Timer")]
                pill = [thing["rect"] for thing in things if thing["path"].endswith(f"{SHOP}/PackAvailable/Pill")]
                with self.subTest(size=size, locale=locale):
                    self.assertTrue(timer and pill, "the pack's time left shows")
                    timer, pill = timer[0], driver.union(pill + [timer[0]["rect"]])
                    self.assertRegex(timer["text"], r"\d+\D+\d+", "a time of two units")
                    self.assertGreaterEqual(timer["letters"], 9, timer["text"])
                    self.assertTrue(0 <= pill[0] and pill[0] + pill[2] <= width, f"{pill} leaves the window")
                    self.assertEqual([(thing["path"].split("/Buttons/")[1], thing["rect"]) for thing in things
                                      if CLEAR.search(thing["path"]) and driver.overlaps(pill, thing["rect"])], [],
                                     f"the pill at {pill}")


unittest.main()
