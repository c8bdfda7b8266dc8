"""The badges of the small advisor cards in a reward's summary stand clear of one another, and on their own card: they
may reach out over its edges into the room between the cards, where their larger letters need it, but into no other
cell of the summary and not out of the window; the count of cards under each card keeps off the card below. So on a
small phone in English and in German, and on larger windows. The note that the first quest's cards raised an
advisor's level leaves the bar of cards held in sight."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# A summary cell's badges, its count of cards among them, with the mark of a video's cards in it: on an advisor's card
# and on a currency's cell alike.
BADGE = re.compile(r"(.*/WidgetRewardSummary(?:Advisor|Currency\w+))/"
                   r"(Level|New|Maxed|CanUpgrade|AutoUpgraded|Bonus|Amount|Amount/Bonus)$")

# Each summary, and the windows that show it. The first quest's crate: a currency cell, a gem cell and two advisors.
# A crate opened after a watched video, with more cards besides its own: nine cells, the video bonus on an advisor's
# card and on the currency's, two advisors in each column, and the first business's advisor, which gains a level and
# is left with the cards for the next.
SUMMARIES = [("Stage/Rewards", False, [("360x640", "en-US"), ("360x640", "de-DE")]),
             ("Stage/RewardsSummary", True, [("360x640", "en-US"), ("360x640", "de-DE"), ("540x960", "de-DE"),
                                             ("1080x1920", "en-US")])]


def badges(things):
    """Each summary cell's rectangle, and its badges by name."""
    cards = {}
    rects = {thing["path"]: thing["rect"] for thing in things}
    for path, rect in rects.items():
        found = BADGE.match(path)
        if found and rect[2] > 0 and rect[3] > 0:
            cards.setdefault(found[1], (rects[found[1]], {}))[1][found[2]] = rect
    return cards


def open_to_summary(game, locale):
    """Every card of the reveal tapped through to its summary."""
    if locale in driver.CONSENT:
        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
    game.tap_to_summary()


class SmallCards(driver.PlayTest):
    def test_badges_keep_clear_of_each_other_and_of_the_other_cells(self):
        for scene, is_full, windows in SUMMARIES:
            for size, locale in windows:
                width, height = map(int, size.split("x"))
                with self.subTest(scene, size=size, locale=locale), driver.Game(
                        "--size", size, "--locale", locale, "--scene", scene, program="stage",
                        data=f"data-{scene.replace('/', '-')}-{size}-{locale}") as game:
                    open_to_summary(game, locale)
                    game.do(f"screenshot summary_{scene.replace('/', '-')}_{size}_{locale}.png")
                    things = game.dump()
                    self.check_cells(things, width, height)
                    if is_full:
                        self.check_shows_every_badge(things)

    def check_cells(self, things, width, height):
        cards = badges(things)
        self.assertTrue(cards)
        # What each cell of the summary shows, by the cell's place.
        cells = {}
        for thing in things:
            found = re.match(r"(.*/Grid/Row\d/Slot\d)/", thing["path"])
            if found and thing["rect"][2] > 0 and thing["rect"][3] > 0:
                cells.setdefault(found[1], []).append(thing)
        for card, (frame, shown) in cards.items():
            if card.endswith("WidgetRewardSummaryAdvisor"):
                self.assertGreaterEqual(len(shown), 3, card)
            others = [thing for place, cell in cells.items() if not card.startswith(f"{place}/") for thing in cell]
            for name, rect in shown.items():
                self.assertTrue(driver.inside((rect[0], rect[1]), [0, 0, width, height])
                                and driver.inside((rect[0] + rect[2], rect[1] + rect[3]), [0, 0, width, height]),
                                f"{name} {rect} leaves the window")
                # Where it reaches over its card's edge, it covers nothing of another cell.
                covered = [other["path"] for other in others if driver.overlaps(rect, other["rect"])]
                self.assertEqual(covered, [], f"{name} {rect} of {card}")
            pairs = [(a, b) for a in shown for b in shown
                     if a < b and not b.startswith(f"{a}/") and driver.overlaps(shown[a], shown[b])]
            self.assertEqual(pairs, [], card)

    def check_shows_every_badge(self, things):
        """The summary holds each case that it is meant to show."""
        cards = badges(things)
        advisors = {card: shown for card, (frame, shown) in cards.items() if card.endswith("Advisor")}
        self.assertTrue(any("Bonus" in shown for card, (_, shown) in cards.items() if "Currency" in card),
                        "no currency's video bonus")
        # The level gained stands beside the call to upgrade that the cards held pay for.
        rects = {thing["path"]: thing for thing in things}
        raised = [card for card, shown in advisors.items() if "AutoUpgraded" in shown]
        self.assertTrue(raised, "no advisor that gained a level")
        for card in raised:
            held, needed = map(int, rects[f"{card}/Unlocked/Progress/Label"]["text"].split("/"))
            self.assertGreaterEqual(held, needed, card)
            self.assertIn("CanUpgrade", advisors[card], card)
        self.assertTrue(any("Amount/Bonus" in shown for shown in advisors.values()), "no mark of a video's cards")
        counted = [cards[card][0] for card, shown in advisors.items() if "Amount" in shown]
        columns = {}
        for frame in counted:
            columns.setdefault(round(frame[0] + frame[2] / 2), []).append(frame)
        self.assertTrue(any(len(column) >= 2 for column in columns.values()), f"no column of counted cards {columns}")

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
