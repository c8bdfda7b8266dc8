"""On a small window the tip strip above the city tabs is taller: the badge of the milestone rewards that wait in a
city stands clear of its lower edge, and within the tab's row, in both languages."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

STRIP = "HintBanner/Card"
BADGE = re.compile(r"Tabs/Row/Tab0\d/Badge$")
TAB = re.compile(r"Tabs/Row/Tab0\d$")


class TabBadge(driver.PlayTest):
    def test_the_tip_strip_keeps_clear_of_the_tabs_badges(self):
        for locale in ("en-US", "de-DE"):
            # A rank further on, with milestones of three businesses to claim and the strip's tips running.
            with self.subTest(locale=locale), driver.Game("--scene", "Stage/ThirdBusiness", "--size", "360x640",
                                                          "--locale", locale, program="stage",
                                                          data=f"data_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60", f"wait-for {STRIP}/Tip 30", "wait 1", f"screenshot strip_{locale}.png")
                things = game.dump()
                strips = [thing["rect"] for thing in things if thing["path"].endswith(STRIP)]
                badges = [thing["rect"] for thing in things if BADGE.search(thing["path"])]
                tabs = [thing["rect"] for thing in things if TAB.search(thing["path"])]
                self.assertTrue(strips and badges, "the strip and a badge are shown")
                for badge in badges:
                    self.assertFalse(driver.overlaps(badge, strips[0]),
                                     f"the badge {badge} under the strip {strips[0]}")
                    # It stays in its own tab's place, off the next tab.
                    self.assertEqual(len([tab for tab in tabs if driver.overlaps(badge, tab)]), 1, f"{badge} {tabs}")


if __name__ == "__main__":
    unittest.main()
