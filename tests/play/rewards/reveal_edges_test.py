"""An advisor's reveal stands whole in the window: over the bar along the bottom of a reveal of several crates, the
card's details, down to the line of what the perk brings, stay clear of that bar, and a legendary advisor's title stays
below the window's top edge. So on a small, a middling and a large window, in both languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

WINDOWS = [(size, locale) for size in ("360x640", "540x960", "1080x1920") for locale in ("en-US", "de-DE")]


def reveal(scene, size, locale, until):
    """The dump once the advisor's card of the reveal has come in."""
    with driver.Game("--size", size, "--locale", locale, "--scene", scene, program="stage",
                     data=f"data-edges-{scene.replace('/', '-')}-{size}-{locale}") as game:
        if locale in driver.CONSENT:
            game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
        game.do("wait-for ScreenRewards/Next 60")
        for _ in range(10):
            game.do("wait 2.5")
            if game.find(until):
                break
            game.ask("tap ScreenRewards/Next")
        game.do("wait 2", f"screenshot edges_{scene.replace('/', '-')}_{size}_{locale}.png")
        return game.dump()


def shown(things, path_end):
    return [thing for thing in things if thing["path"].endswith(path_end) and thing["rect"][3] > 0]


class RevealEdges(driver.PlayTest):
    def test_details_clear_the_bar(self):
        for size, locale in WINDOWS:
            with self.subTest(size=size, locale=locale):
                things = reveal("Stage/RewardsCrates", size, locale, "WidgetRewardAdvisor/Card/Details/Value")
                details = [thing for thing in things if "/WidgetRewardAdvisor/Card/Details/" in thing["path"]
                           and thing.get("text") and thing["rect"][3] > 0]
                self.assertTrue(shown(things, "Details/Value"), "no line of what the perk brings")
                height = int(size.split("x")[1])
                for thing in details:
                    self.assertLessEqual(thing["rect"][1] + thing["rect"][3], height, thing)
                for bar in shown(things, "WidgetRewardBar/Back"):
                    for thing in details:
                        self.assertFalse(driver.overlaps(thing["rect"], bar["rect"]), (thing, bar))

    def test_legendary_title_stays_below_the_top(self):
        for size, locale in WINDOWS:
            with self.subTest(size=size, locale=locale):
                things = reveal("Stage/RewardsLegendary", size, locale, "WidgetRewardAdvisor/Card/Legendary/Label")
                titles = shown(things, "Card/Legendary/Label")
                self.assertEqual(len(titles), 1, titles)
                # Some room above the title, for its letters' tops and the bounce of its entrance.
                self.assertGreaterEqual(titles[0]["rect"][1], int(size.split("x")[1]) // 100, titles[0])


unittest.main()
