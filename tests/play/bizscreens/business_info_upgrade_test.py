"""The business info popup of an advisor that holds the cards for its next level shows its upgrade button under the
line that says so, clear of the next level's perk above it and of the price of a level below it, at every size and in
both languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

BODY = "PopupBusinessInfo/Frame/Body"
BUTTON = f"{BODY}/Progress/Ready/Upgrade/Default"
# What lies around the button, by the start of their paths.
AROUND = (f"{BODY}/Progress/Perks/Next/", f"{BODY}/Progress/Ready/Label", f"{BODY}/Price/")


class BusinessInfoUpgrade(driver.PlayTest):
    def test_the_upgrade_button_keeps_clear_of_the_next_perk_and_the_price(self):
        for size, locale in (("540x960", "en-US"), ("360x640", "de-DE"), ("360x640", "en-US"), ("1080x1920", "de-DE")):
            with driver.Game("--scene", "Stage/BusinessInfoUpgrade", "--size", size, "--locale", locale,
                             program="stage", data=f"data_{size}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do(f"wait-for {BUTTON} 30", "wait 1.5", f"screenshot upgrade_{size}_{locale}.png")
                things = game.dump()
            button = [thing["rect"] for thing in things if thing["path"].endswith(BUTTON)][0]
            around = [thing for thing in things if thing["text"] and any(
                f"/{part}" in f"/{thing['path']}" for part in AROUND)]
            with self.subTest(size=size, locale=locale):
                self.assertTrue([thing for thing in around if "/Perks/Next/" in thing["path"]], "the next perk shows")
                self.assertEqual([(thing["path"], thing["rect"]) for thing in around
                                  if driver.overlaps(thing["rect"], button)], [], f"the button at {button}")


unittest.main()
