"""The marks of an advisor's card, its level, "New!", the call to upgrade or the top level reached, the note on what is
missing, the level gained and the bar of cards held, leave the whole head in sight, from the top of the hair or the hat
to the chin, the bar standing clear below the longest beard: on the advisor's popup, in the collection, on the card that
a crate reveals, in a crate's summary and on the card of the first business's advisor that a lesson of a fresh start
shows, on a small window and a middling one, in English and in German; the call to upgrade does so at the largest of its
pulse too.
The summary's cards are tall enough for the badges and a face of full size."""

import itertools
import re
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

MARKS = ("Level", "New", "CanUpgrade", "Maxed", "UpgradeAvailable/Mark", "AutoUpgraded", "Unlocked/Progress")
CARDS = re.compile(r"(.*/(?:WidgetAdvisorCollection|WidgetRewardSummaryAdvisor|CardSlot/Card|WidgetRewardAdvisor/Card/"
                   r"Advisor|TutorialIntro_04/Advisor))/Portrait$")
# The mark that stands under the face.
UNDER = "Unlocked/Progress"
# The marks that pulse on a card, with how much larger they grow: the call to upgrade, but on a summary's card.
PULSES = {"CanUpgrade": 1.12}
STILL = ("WidgetRewardSummaryAdvisor",)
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


def reveal_and_summary(game, size):
    """Each advisor's card as the crates reveal it, once it has come to rest, and then the summary."""
    game.do("wait-for ScreenRewards/Next 60")
    for _ in range(20):
        game.do("wait 2.5")
        if game.find("WidgetRewardsSummary/Title"):
            break
        things = game.dump()
        if any(thing["path"].endswith("WidgetRewardAdvisor/Card/Advisor/Portrait") for thing in things):
            yield "reveal", things
        # Between two reveals there is a moment without a card to tap.
        game.ask("tap ScreenRewards/Next")
    game.do("wait-for WidgetRewardsSummary/Title 10", "wait 2")
    yield "summary", game.dump()


def first_lesson(game, size):
    """A fresh start's guided steps, up to the one that shows the first business's advisor."""
    for command in driver.ONBOARDING:
        game.do(driver.moved(command, size))
        if command.startswith("wait-for TutorialIntro_04/"):
            break
    game.do("wait 1.5")
    yield "lesson", game.dump()


def grown(rect, scale):
    """A rectangle scaled about its middle."""
    x, y = driver.middle(rect)
    return [x - rect[2] * scale / 2, y - rect[3] * scale / 2, rect[2] * scale, rect[3] * scale]


def faults(things):
    """Each mark that lies over the head of the card that it stands on."""
    shown = {thing["path"]: thing["rect"] for thing in things if thing["rect"][2] > 0 and thing["rect"][3] > 0}
    found = []
    cards = [(match[1], rect) for path, rect in shown.items() for match in [CARDS.match(path)] if match]
    for card, portrait in cards:
        head = driver.head_of(portrait)
        for mark in MARKS:
            rect = shown.get(f"{card}/{mark}")
            if rect and mark in PULSES and not card.endswith(STILL):
                rect = grown(rect, PULSES[mark])
            if rect and driver.overlaps(rect, head):
                found.append(f"{card.rsplit('/', 1)[-1]} {mark} {rect} over the head {head}")
        # The bar of cards held stands under the chin, clear of a beard too.
        bar = shown.get(f"{card}/{UNDER}")
        if bar and bar[1] < driver.under_the_head(portrait):
            found.append(f"{card.rsplit('/', 1)[-1]} {UNDER} {bar} under the chin of {portrait}")
    return cards, found


class Faces(driver.PlayTest):
    def test_no_mark_of_a_card_covers_the_advisor_s_head(self):
        for scene, shown_by in (("Stage/Advisors", collection_and_popup), ("Stage/RewardsSummary", reveal_and_summary),
                                (None, first_lesson)):
            for size, locale in WINDOWS:
                name = f"{scene.rsplit('/', 1)[1] if scene else 'Start'}_{size}_{locale}"
                how = {"program": "stage"} if scene else {}
                with driver.Game("--size", size, "--locale", locale, *(("--scene", scene) if scene else ()), **how,
                                 data=f"data_{name}", allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    for shown, (kind, things) in enumerate(shown_by(game, tuple(map(int, size.split("x"))))):
                        game.do(f"screenshot {kind}{shown}_{size}_{locale}.png")
                        with self.subTest(kind, shown=shown, size=size, locale=locale):
                            cards, found = faults(things)
                            self.assertTrue(cards, "no advisor's card shown")
                            self.assertEqual(found, [])
                            if kind == "summary":
                                heads = [driver.head_of(portrait)[2] for _, portrait in cards]
                                self.assertGreaterEqual(min(heads), SUMMARY_HEAD[size])

    def test_the_badges_on_a_business_card_s_face_leave_its_head_the_name_and_the_level_in_sight(self):
        # In the second city the first business's advisor is ready for an upgrade: the badge that says so keeps off
        # the head of the face on the business's card, its name, the level's caption and bar, and the card's edge of
        # the window, in both languages on a small window, a middling one and a large one.
        later = driver.play_up_to("Stage/LessonsSecondCity", "data_second_city")
        card = "Panels/WidgetBusinessMapEven/Card"
        for locale, size in itertools.product(("en-US", "de-DE"), ("360x640", "540x960", "1080x1920")):
            window = [0, 0, *map(int, size.split("x"))]
            copy = f"data_second_city_{locale}_{size}"
            shutil.copytree("data_second_city", copy)
            with self.subTest(locale, size=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                               data=copy) as game:
                game.do("wait-for HUD 60", "wait 2")
                game.past_greetings()
                game.do("wait 2", f"screenshot card_badge_{locale}_{size}.png")
                shown = {thing["path"].split(f"{card}/")[1]: thing["rect"] for thing in game.dump()
                         if f"{card}/" in thing["path"]}
                badge = shown.get("Portrait/CanUpgrade")
                self.assertTrue(badge and "Portrait/Face" in shown, "the face with its badge shows")
                self.assertTrue(driver.inside(badge[:2], window)
                                and driver.inside((badge[0] + badge[2], badge[1] + badge[3]), window), badge)
                covered = {part: shown[part] for part in ("Name", "Milestone", "Milestone/Caption")
                           if driver.overlaps(badge, shown[part])}
                head = driver.head_of(shown["Portrait/Face"])
                if driver.overlaps(badge, head):
                    covered["head"] = head
                self.assertEqual(covered, {}, f"the badge at {badge} covers them")


if __name__ == "__main__":
    unittest.main()
