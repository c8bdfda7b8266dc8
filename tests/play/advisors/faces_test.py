"""The marks of an advisor's card, its level, "New!", the call to upgrade or the top level reached, the note on what is
missing, the level gained and the bar of cards held, leave the whole head in sight, from the top of the hair or the hat
to the chin: on the advisor's popup, in the collection and in a crate's summary, on a small window and a middling one,
in English and in German. The summary's cards are tall enough for the badges and a face of full size."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

MARKS = ("Level", "New", "CanUpgrade", "Maxed", "UpgradeAvailable/Mark", "AutoUpgraded", "Unlocked/Progress")
CARDS = re.compile(r"(.*/(?:WidgetAdvisorCollection|WidgetRewardSummaryAdvisor|CardSlot/Card))/Portrait$")
# The narrowest head of a crate's summary, in window pixels: the face as large as it was before its card had two rows of
# badges over it.
SUMMARY_HEAD = {"360x640": 29, "540x960": 39, "1080x1920": 78}
WINDOWS = [("1080x1920", "en-US"),
           *((size, locale) for size in ("360x640", "540x960") for locale in ("en-US", "de-DE"))]


def collection_and_popup(game, size):
    for command in ("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4", "tap 270 500",
                    "wait 2", "tap 270 500", "wait 3", "tap OptionA/Card/Cost", "wait 8"):
        # The choice of the business goes on by itself in German.
        game.ask(driver.moved(command, size))
    game.do("tap Buttons/Advisors", "wait-for Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection 10", "wait 2")
    yield "collection", game.dump()
    game.do('tap "Penny Uptick"', "wait-for PopupAdvisorInfo/Frame 10", "wait 1.5")
    yield "popup", [thing for thing in game.dump() if "/Popups/PopupAdvisorInfo/" in thing["path"]]


def summary(game, size):
    game.tap_to_summary()
    yield "summary", game.dump()


def faults(things):
    """Each mark that lies over the head of the card that it stands on."""
    shown = {thing["path"]: thing["rect"] for thing in things if thing["rect"][2] > 0 and thing["rect"][3] > 0}
    found = []
    cards = [(match[1], rect) for path, rect in shown.items() for match in [CARDS.match(path)] if match]
    for card, portrait in cards:
        head = driver.head_of(portrait)
        for mark in MARKS:
            rect = shown.get(f"{card}/{mark}")
            if rect and driver.overlaps(rect, head):
                found.append(f"{card.rsplit('/', 1)[-1]} {mark} {rect} over the head {head}")
    return cards, found


class Faces(driver.PlayTest):
    def test_no_mark_of_a_card_covers_the_advisor_s_head(self):
        for scene, shown_by in (("Stage/Advisors", collection_and_popup), ("Stage/RewardsSummary", summary)):
            for size, locale in WINDOWS:
                name = f"{scene.rsplit('/', 1)[1]}_{size}_{locale}"
                with driver.Game("--size", size, "--locale", locale, "--scene", scene, program="stage",
                                 data=f"data_{name}", allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    for kind, things in shown_by(game, tuple(map(int, size.split("x")))):
                        game.do(f"screenshot {kind}_{size}_{locale}.png")
                        with self.subTest(kind, size=size, locale=locale):
                            cards, found = faults(things)
                            self.assertTrue(cards, "no advisor's card shown")
                            self.assertEqual(found, [])
                            if kind == "summary":
                                heads = [driver.head_of(portrait)[2] for _, portrait in cards]
                                self.assertGreaterEqual(min(heads), SUMMARY_HEAD[size])


if __name__ == "__main__":
    unittest.main()
