"""On a small phone, in English and in German, the badges of the small advisor cards in a reward's summary stand clear
of one another, and on their own card: they may reach out over its edges into the room between the cards, where their
larger letters need it, but into no other cell of the summary and not out of the window. The note that the first
quest's cards raised an advisor's level leaves the bar of cards held in sight."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

BADGE = re.compile(r"(.*/WidgetRewardSummaryAdvisor)/(Level|New|Maxed|CanUpgrade|AutoUpgraded|Bonus)$")


def badges(things):
    """Each summary card's rectangle, and its badges by name."""
    cards = {}
    rects = {thing["path"]: thing["rect"] for thing in things}
    for path, rect in rects.items():
        found = BADGE.match(path)
        if found:
            cards.setdefault(found[1], (rects[found[1]], {}))[1][found[2]] = rect
    return cards


class SmallCards(driver.PlayTest):
    def test_badges_keep_clear_of_each_other(self):
        for locale, consent in (("en-US", []), ("de-DE", ['wait-for "Akzeptieren" 10', 'tap "Akzeptieren"'])):
            with self.subTest(locale), driver.Game("--size", "360x640", "--locale", locale, "--scene", "Stage/Rewards",
                                                   program="stage", data=f"data-{locale}") as game:
                game.do(*consent, "wait-for WidgetRewardTimeWarp/Card 60", "wait 1.5", "tap ScreenRewards/Next",
                        "wait-for WidgetRewardCrate/Name 30", "wait 1.5", "tap ScreenRewards/Next")
                for _ in range(4):
                    game.do("wait 2.5", "tap ScreenRewards/Next")
                game.do("wait-for WidgetRewardsSummary/Title 10", "wait 2", f"screenshot summary_{locale}.png")
                things = game.dump()
                cards = badges(things)
                self.assertTrue(cards)
                # What each cell of the summary shows, by the cell's place.
                cells = {}
                for thing in things:
                    found = re.match(r"(.*/Grid/Row\d/Slot\d)/", thing["path"])
                    if found and thing["rect"][2] > 0 and thing["rect"][3] > 0:
                        cells.setdefault(found[1], []).append(thing)
                for card, (frame, shown) in cards.items():
                    self.assertGreaterEqual(len(shown), 3, card)
                    others = [thing for place, cell in cells.items() if not card.startswith(f"{place}/")
                              for thing in cell]
                    for name, rect in shown.items():
                        self.assertTrue(driver.inside((rect[0], rect[1]), [0, 0, 360, 640])
                                        and driver.inside((rect[0] + rect[2], rect[1] + rect[3]), [0, 0, 360, 640]),
                                        f"{name} {rect} leaves the window")
                        # Where it reaches over its card's edge, it covers nothing of another cell.
                        covered = [other["path"] for other in others if driver.overlaps(rect, other["rect"])]
                        self.assertEqual(covered, [], f"{name} {rect} of {card}")
                    pairs = [(a, b) for a in shown for b in shown if a < b and driver.overlaps(shown[a], shown[b])]
                    self.assertEqual(pairs, [], card)

    def test_the_level_up_note_leaves_the_bar_of_cards_clear(self):
        with driver.Game() as game:
            game.onboard(through="TutorialQuest_03")
            game.do("wait 2", "tap WidgetRewardCrate/TapToContinue")
            for _ in range(8):
                if game.find("WidgetRewardsSummary/Title"):
                    break
                game.do("wait 1.5", "tap 270 600")
            game.do("wait-for WidgetRewardSummaryAdvisor/AutoUpgraded 10", "wait 1", "screenshot level_up.png")
            things = game.dump()
        note = [thing["rect"] for thing in things if thing["path"].endswith("WidgetRewardSummaryAdvisor/AutoUpgraded")]
        bar = [thing["rect"] for thing in things
               if thing["path"].endswith("WidgetRewardSummaryAdvisor/Unlocked/Progress")]
        self.assertTrue(note and bar)
        self.assertFalse(driver.overlaps(note[0], bar[0]), f"the note {note[0]} covers the bar {bar[0]}")


unittest.main()
