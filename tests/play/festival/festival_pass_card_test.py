"""The festival's pass and track, in English on a middling window and in German on a small one. A festival rank that
brings advisors shows their cards above its two buttons, clear of them and of its caption; "Get the pass" goes once the
pass is taken there, and is not offered at all to a player who holds it, "Continue" then standing alone in the middle.
The track ticks the ranks reached and says when their prizes come, and the next big prize, which calls from further
down, lies over none of the ranks in view."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZES = (("540x960", "en-US"), ("360x640", "de-DE"))
WORDS = {"en-US": {"continue": "Continue", "pass": "Get the pass", "get": "Get", "when": "when the festival ends",
                   "festival": "Festival time!", "look": "Take a look", "rank": "Rank up!", "offer": "Festival Pass",
                   "one": "for one festival", "every": "every festival", "on": "Your pass is on",
                   "tap": "Tap to continue"},
         "de-DE": {"continue": "Weiter", "pass": "Pass holen", "get": "Holen", "when": "zum Festivalende",
                   "festival": "Festivalzeit!", "look": "Ansehen", "rank": "Rangaufstieg!", "offer": "Festivalpass",
                   "one": "für ein Festival", "every": "jedem Festival", "on": "Dein Pass ist aktiv",
                   "tap": "Tippen zum Fortfahren"}}
CARD = "WidgetRewardRankWithAdvisors/Card"
NOW = "2027-01-06T12:00:00Z"


def rects(things, part):
    return [thing["rect"] for thing in things if part in f"/{thing['path']}/"]


def start(game, locale):
    """Past the consent notice and the festival's first two lessons."""
    if locale == "de-DE":
        game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
    for lesson in ("TutorialFestival_00/Box", "TutorialFestival_01/Box"):
        game.do(f"wait-for {lesson} 60", "wait 1.5", f'tap "{WORDS[locale]["continue"]}"', f"wait-gone {lesson} 10")


class FestivalPassCard(driver.PlayTest):
    def rank_card(self, game, size, locale):
        # Once its intro has played: until then the card takes no taps.
        game.do(f'wait-for "{WORDS[locale]["rank"]}" 30', "wait 3", f"screenshot rank_{size}.png")
        return game.dump()

    def test_the_rank_card_keeps_its_advisors_clear_of_its_buttons_and_offers_the_pass_until_it_is_held(self):
        for size, locale in SIZES:
            width = int(size.split("x")[0])
            words = WORDS[locale]
            with self.subTest(size=size), driver.Game("--scene", "Stage/Festival/RankUp", "--now", NOW, "--size", size,
                                                      "--locale", locale, program="stage", data=f"data_{size}") as game:
                start(game, locale)
                things = self.rank_card(game, size, locale)
                cards = rects(things, "/Unlocked/Grid/Slot0/")
                caption = rects(things, f"{CARD}/Unlocked/Caption/")
                buttons = [thing["rect"] for thing in things if f"{CARD}/Festival/" in thing["path"]
                           and ("/Pass/" in thing["path"] or "/Close/" in thing["path"])]
                self.assertTrue(cards and caption and buttons)
                self.assertIn(words["pass"], [thing["text"] for thing in things])
                over = [(a, b) for a in cards + caption for b in buttons if driver.overlaps(a, b)]
                self.assertEqual(over, [], "the advisors and their caption keep clear of the buttons")
                if locale != "en-US":
                    continue
                # Taken from the card itself, the pass leaves only the way on.
                game.do(f'tap "{words["pass"]}"', f'wait-for "{words["get"]}" 10', "wait 1", f'tap "{words["get"]}"',
                        "wait 4", f"screenshot rank_passed_{size}.png")
                things = game.dump()
                self.assertNotIn(words["pass"], [thing["text"] for thing in things])
                close = driver.union([thing["rect"] for thing in things
                                      if f"{CARD}/Festival/" in thing["path"] and "/Close/" in thing["path"]])
                self.assertAlmostEqual(driver.middle(close)[0], width / 2, delta=2)

        size, locale = SIZES[1]
        with self.subTest("the pass held already"), driver.Game("--scene", "Stage/Festival/RankUpWithPass", "--now", NOW,
                                                                "--size", size, "--locale", locale, program="stage",
                                                                data="data_pass") as game:
            start(game, locale)
            things = self.rank_card(game, f"held_{size}", locale)
            self.assertNotIn(WORDS[locale]["pass"], [thing["text"] for thing in things])
            close = driver.union([thing["rect"] for thing in things
                                  if f"{CARD}/Festival/" in thing["path"] and "/Close/" in thing["path"]])
            self.assertAlmostEqual(driver.middle(close)[0], 360 / 2, delta=2)

    def test_a_rank_card_without_advisors_shows_the_prizes_of_the_rank_whole(self):
        """The track on the card holds the rank reached with both its prizes and their names, above the next big prize,
        which lies whole in the window."""
        for size, locale in SIZES:
            width, height = map(int, size.split("x"))
            with self.subTest(size=size), driver.Game("--scene", "Stage/Festival/RankUpLater", "--now", NOW, "--size",
                                                      size, "--locale", locale, program="stage",
                                                      data=f"later_{size}") as game:
                start(game, locale)
                self.rank_card(game, f"later_{size}", locale)
                things = game.dump()
            track = "WidgetRewardRank/Card/Festival/Track/Rewards/"
            cards = [thing["rect"] for thing in things if track in thing["path"]
                     and thing["path"].endswith(("WidgetFestivalRewardTier/Free/Card", "WidgetFestivalRewardTier/Paid/Card"))]
            self.assertEqual(len(cards), 2, "the rank reached, its free and its golden prize")
            # A card cut by the list's edge is lower than its drawn 300 by 190.
            self.assertEqual([card for card in cards if card[3] < card[2] * 190 / 300 - 2], [])
            names = [thing["rect"] for thing in things if track in thing["path"] and thing["text"]
                     and thing["path"].endswith(("WidgetFestivalRewardTier/Free/Label", "WidgetFestivalRewardTier/Paid/Label"))]
            self.assertEqual(len(names), 2)
            self.assertEqual([name for name in names if not any(driver.inside(driver.middle(name), card)
                                                                 and name[1] + name[3] <= card[1] + card[3] + 1
                                                                 for card in cards)], [], "each name whole on its card")
            slide = driver.union(rects(things, f"{track}Milestone/Slide/"))
            self.assertEqual([card for card in cards if driver.overlaps(card, slide)], [])
            # Cut by the window, the strip would end on its edge.
            self.assertLess(slide[1] + slide[3], height, "the next big prize whole above the window's edge")

    def test_the_track_says_when_its_prizes_come(self):
        # Three ranks into the festival: the first three are ticked as reached. The banner over them keeps its full
        # size on a small window.
        for size, locale in SIZES:
            with self.subTest(size=size), driver.Game("--scene", "Stage/Festival/InFestival", "--now", NOW, "--size",
                                                      size, "--locale", locale, program="stage",
                                                      data=f"prizes_{size}") as game:
                start(game, locale)
                game.do("wait 2", "tap HUDTop/Frame/Rank", "wait-for PopupFestivalRewards/Frame 10", "wait 3",
                        f"screenshot prizes_{size}.png")
                things = game.dump()
            ticked = [thing for thing in things if thing["path"].endswith("WidgetFestivalRewardTier/Rank/Done")]
            self.assertTrue(ticked, "the ranks reached are ticked")
            banner = [thing for thing in things if "/Track/Banner/" in thing["path"] and thing["text"]]
            self.assertTrue(any(WORDS[locale]["when"] in thing["text"].replace("\n", " ") for thing in banner), banner)
            self.assertEqual([thing["text"] for thing in banner if thing["letters"] < 9], [])

    def test_the_pass_promises_the_festival_it_pays_for(self):
        """The pass is spent on the festival that runs: its offer says so, in letters that a small window keeps
        readable, and, once taken, the track of this festival carries the golden prizes."""
        for size, locale in SIZES:
            words = WORDS[locale]
            with self.subTest(size=size), driver.Game("--scene", "Stage/Festival/Player", "--now", NOW, "--size", size,
                                                      "--locale", locale, program="stage", data=f"pass_{size}") as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
                game.do(f'wait-for "{words["festival"]}" 60', "wait 1", f'tap "{words["look"]}"',
                        "wait-for Track/List/View/Rows/WidgetFestivalRewardTier 20", "wait 3",
                        f'tap "{words["offer"]}"', "wait-for PopupFestivalPass/Frame/Body/Product/About 10", "wait 1",
                        f"screenshot pass_offer_{size}.png")
                about = game.find("PopupFestivalPass/Frame/Body/Product/About")[0]
                self.assertIn(words["one"], about["text"].replace("\n", " "))
                self.assertNotIn(words["every"], about["text"].replace("\n", " "))
                self.assertGreaterEqual(about["letters"], 9, "what the pass brings, in capitals at least 9 pixels tall")
                game.do("tap PopupFestivalPass/Frame/Body/Product/Buy", f'wait-for "{words["tap"]}" 20', "wait 2",
                        f'tap "{words["tap"]}"', "wait 3")
                if game.find("PopupFestivalPassUnlocked/Frame"):
                    game.do("key Escape", "wait-gone PopupFestivalPassUnlocked/Frame 10", "wait 1")
                if not game.find("Track/Banner/Active/Label"):
                    game.do("tap HUDBottom/Frame/Buttons/Festival")
                game.do("wait-for Track/Banner/Active/Label 20", "wait 1")
                game.do(f"screenshot pass_on_{size}.png")
                banner = [thing["text"] for thing in game.dump() if "/Track/Banner/Active/" in thing["path"]]
                self.assertTrue(any(words["on"] in text for text in banner), banner)

    def test_the_next_big_prize_lies_over_no_rank_in_view(self):
        for size, locale in SIZES:
            words = WORDS[locale]
            with self.subTest(size=size), driver.Game("--scene", "Stage/Festival/Player", "--now", NOW, "--size", size,
                                                      "--locale", locale, program="stage", data=f"data_{size}") as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
                game.do(f'wait-for "{words["festival"]}" 60', "wait 1", f'tap "{words["look"]}"',
                        "wait-for Track/List/View/Rows/WidgetFestivalRewardTier 20", "wait 3",
                        f"screenshot festival_{size}.png")
                things = game.dump()
            preview = rects(things, "/Track/Milestone/Slide/")
            self.assertTrue(preview, "the next big prize is previewed")
            preview = driver.union(preview)
            prizes = [thing["rect"] for thing in things
                      if thing["path"].endswith(("WidgetFestivalRewardTier/Free/Card", "WidgetFestivalRewardTier/Paid/Card"))]
            self.assertTrue(prizes)
            self.assertEqual([prize for prize in prizes if driver.overlaps(prize, preview)], [])
            small = [(thing["text"], thing["letters"]) for thing in things
                     if "/Track/Milestone/Slide/" in thing["path"] and thing["text"] and thing["letters"] < 9]
            self.assertEqual(small, [], "the next big prize in capitals at least 9 pixels tall")


unittest.main()
