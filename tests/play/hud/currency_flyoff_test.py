"""A reward's icons fly to the HUD's counter, which waits for them and then counts up to the new balance."""

import re
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

AMOUNT = 250
# What the welcome back says the trades earned while the player was away.
EARNED = "PopupWelcomeBack/Frame/Body/Default/Column/Earned/Amount"


def number(text):
    return float(text.replace(",", ""))


def amount(text, locale="en-US"):
    """A number as the counters show it, where "86.71 K" is 86710, and in German "86,71 K"."""
    figure, _, unit = text.partition(" ")
    if locale == "de-DE":
        figure = figure.replace(".", "").replace(",", ".")
    return number(figure) * {"": 1, "K": 1e3, "M": 1e6, "B": 1e9}[unit]


class CurrencyFlyoff(driver.PlayTest):
    def test_the_counter_holds_until_the_icons_land_and_then_counts_up(self):
        with driver.Game("--scene", "Stage/Reward", "--size", "540x960", program="stage") as game:
            game.do("wait-for Soft/Label 60", "screenshot hud_rank1.png")
            start = number(game.text("Soft/Label"))
            # The reward is credited at once, but the counter is held while the icons fly.
            game.do("wait 1.9", "screenshot flyoff.png")
            self.assertTrue(game.find("Foreground/Soft/Label"), "the counter is pulled in front of the icons")
            self.assertEqual(number(game.text("Soft/Label")), start)
            seen = []
            for _ in range(12):
                game.do("wait 0.1")
                seen.append(number(game.text("Soft/Label")))
            self.assertTrue(any(start < value < start + AMOUNT for value in seen), f"no count between: {seen}")
            self.assertEqual(sorted(seen), seen)
            game.do("wait 3", "screenshot counted.png")
            self.assertEqual(number(game.text("Soft/Label")), start + AMOUNT)
            self.assertTrue(game.find("Frame/Soft/Label"), "the counter is back in its bar")

    def test_what_the_counter_gains_shows_under_it_clear_of_the_quests_and_of_its_figure(self):
        # A player past the guided start, whose quests stand under the bar.
        with driver.Game("--size", "540x960") as game:
            game.onboard()
        for size, locale in (("360x640", "de-DE"), ("540x960", "en-US"), ("1080x1920", "en-US")):
            data = f"data_{size}"
            shutil.copytree("data", data)
            with self.subTest(size=size), driver.Game("--scene", "Stage/Reward", "--size", size, "--locale", locale,
                                                      "--now", "2027-01-05T12:30:00Z", program="stage",
                                                      data=data) as game:
                game.do("wait-for Frame/Soft/Label 60")
                risen, covered, far = 0, [], []
                for step in range(90):
                    game.do("wait 0.05", *([f"screenshot gained_{size}.png"] if step == 71 else []))
                    things = game.dump()
                    below = [(thing["path"], thing["rect"]) for thing in things
                             if re.search(r"QuestHUD/Grid/Quest0\d$|/Soft/(Label|Icon)$", thing["path"])]
                    # In a festival its countdown stands above the quests, which then stand 56 design points lower.
                    lower = round(56 * int(size.split("x")[0]) / 1080)
                    below += [(f"{path} in a festival", [x, y + lower, w, h]) for path, (x, y, w, h) in below
                              if "QuestHUD" in path]
                    counter = [thing["rect"] for thing in things if thing["path"].endswith("/Soft/Label")]
                    for text in (thing for thing in things if "/FlyoffTextUp" in thing["path"]
                                 and f"+{AMOUNT}" in thing["text"]):
                        risen += 1
                        covered += [(text["rect"], path, rect) for path, rect in below
                                    if driver.overlaps(text["rect"], rect)]
                        # Just under the counter, where it reads as what the counter gains.
                        x, y, w, h = text["rect"]
                        cx, cy, cw, ch = counter[0]
                        if not (y - (cy + ch) < h and x < cx + cw and cx < x + w):
                            far.append((text["rect"], counter[0]))
                self.assertTrue(any("QuestHUD" in path for path, _ in below), "the quests are up")
                self.assertGreater(risen, 0, "the amount was seen")
                self.assertEqual(covered, [], "the amount over the quests or the counter")
                self.assertEqual(far, [], "the amount away from its counter")

    def test_past_rank_1_the_full_bottom_bar_comes_at_once_and_at_the_next_start(self):
        with driver.Game("--scene", "Stage/RewardRankUp", "--size", "540x960", program="stage") as game:
            # The ranks come while the bars are up, with no reveal to hide them: the full bar takes the small one's
            # place as soon as it has loaded, rather than leave the window without one.
            game.do("wait-for Soft/Label 60", "wait 6")
            self.assertTrue(game.find("HUDBottom/Frame/Buttons/Boost"))
        with driver.Game("--scene", "Stage/Reward", "--size", "540x960", program="stage") as game:
            game.do("wait-for Soft/Label 60", "wait 1", "screenshot hud_regular.png")
            self.assertEqual(game.text("Rank/Label"), "4")
            for button in ("Advisors", "Festival", "Boost", "Trades", "Shop"):
                self.assertTrue(game.find(f"Buttons/{button}"), button)

    def test_a_business_pays_in_icons_that_fly_to_the_counter_of_the_real_game(self):
        panel = "Panels/WidgetBusinessMapEven"
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            # The first quest's crate may have made the business's advisor run it: then it pays by itself.
            game.do("wait 1")
            start = number(game.text("Frame/Soft/Label"))
            if game.find(f"{panel}/Card/Maturation/Produce"):
                game.do(f"tap {panel}/Card/Maturation/Produce")
            game.do("wait-for FlyoffCurrency 30", "screenshot earning.png")
            counter = game.find("Frame/Soft/Label")[0]["rect"]
            heights, seen = [], []
            for _ in range(60):
                flying = game.find("FlyoffCurrency/Target/Icon")
                if flying:
                    heights.append(flying[0]["rect"][1])
                seen.append(number(game.text("Frame/Soft/Label")))
                game.do("wait 0.1")
            self.assertGreater(len(heights), 2, "the icons are seen in flight")
            self.assertLess(min(heights), heights[0], "they rise towards the counter")
            self.assertLess(counter[1], heights[0])
            self.assertEqual(sorted(seen), seen)
            self.assertTrue(any(start < value < seen[-1] for value in seen), f"no count between: {seen}")

    def test_what_a_business_makes_under_a_lesson_flies_and_fades_as_elsewhere(self):
        # A lesson's backdrop dims the map but does not hold it: a production that ends while the purchase toggle's
        # lesson is up flies to its counter, shows what it brought and fades, all before the lesson ends.
        scene = ("--scene", "Stage/TutorialsPurchaseToggle", "--size", "540x960")
        with driver.Game(*scene, program="stage") as game:
            game.do("wait 8")
        with driver.Game(*scene, "--now", "2027-01-05T13:00:00Z", program="stage") as game:
            game.do('wait-for "Collect" 30', "wait 2", 'tap "Collect"', 'wait-for "Buy 1" 30', "wait 2",
                    "tap Panels/WidgetBusinessMapEven/Card/Maturation/Produce/Default", 'tap "Buy 1"',
                    "wait-for TutorialPurchaseToggleButton_00/Interaction/Ring 10")
            shown = []
            for _ in range(40):
                things = game.dump()
                self.assertTrue(any("/TutorialPurchaseToggleButton_00/" in thing["path"] for thing in things))
                shown.append(any(thing["path"].endswith("FlyoffTextUpGain/Target/Label") and "Teapots" in thing["text"]
                                 for thing in things))
                game.do("wait 0.2")
            self.assertIn(True, shown, "what the production brought shows")
            self.assertFalse(shown[-1], "and is gone again")

    def back_after_time_away(self, cases, play):
        """Plays `play(game, size, locale)` for each of `cases`, in a game started again, hours later, on a save of the
        fifth rank, so that the welcome back opens."""
        later = driver.play_up_to("Stage/RankFive")
        for size, locale in cases:
            data = f"data_{size}"
            shutil.copytree("data", data)
            with self.subTest(size=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                      data=data) as game:
                play(game, size, locale)

    def test_what_was_earned_while_away_reaches_the_counter_when_it_is_collected(self):
        # The window of the save, and a small one in German, whose texts are drawn larger.
        self.back_after_time_away((("540x960", "en-US"), ("360x640", "de-DE")), self.collect_what_was_earned)

    def collect_what_was_earned(self, game, size, locale):
        game.do(f"wait-for {driver.WELCOME_BACK}/Default 60", "wait 1", f"screenshot welcome_back_{size}.png")
        held, earned = amount(game.text("Frame/Soft/Label"), locale), amount(game.text(EARNED), locale)
        self.assertGreater(earned, 0)
        game.do("wait 2")
        self.assertEqual(amount(game.text("Frame/Soft/Label"), locale), held, "the counter waits for the tap")
        game.do(f"tap {driver.WELCOME_BACK}/Default", "wait 0.3")
        self.assertEqual(amount(game.text("Soft/Label"), locale), held, "and then for the first icon to land")
        # The day's pitch opens at once, and the notes fly on under it. The amount that they bring shows below the
        # counter, which keeps its figure in sight as it counts up.
        flying, over, risen, covered = 0, [], 0, []
        for step in range(16):
            game.do("wait 0.2", *([f"screenshot notes_{size}.png"] if step == 4 else []))
            things = game.dump()
            flying += len([thing for thing in things if thing["path"].endswith("FlyoffCurrency/Target/Icon")])
            over += driver.flown_over(things, "PopupBiddingGame/Frame")
            counters = [thing["rect"] for thing in things if re.search(r"/Soft/(Label|Icon)$", thing["path"])]
            for text in (thing for thing in things if "/FlyoffTextUp" in thing["path"] and thing["text"]):
                risen += 1
                covered += [(text["text"], text["rect"], rect) for rect in counters
                            if driver.overlaps(text["rect"], rect)]
        self.assertGreater(flying, 0, "the notes were seen on their way")
        self.assertEqual(over, [], "notes over the day's pitch")
        self.assertGreater(risen, 0, "the amount was seen rising")
        self.assertEqual(covered, [], "the amount over the counter")
        game.do("wait 2", f"screenshot collected_{size}.png")
        # Under the day's pitch that it leads into, the counter may still stand in front of the bar.
        self.assertGreater(amount(game.text("Soft/Label"), locale), held + earned / 2, "it counts up by the earnings")

    def test_the_collect_adds_to_the_counter_just_what_the_welcome_back_names_however_long_it_stood(self):
        self.back_after_time_away((("360x640", "de-DE"), ("540x960", "en-US")), self.stand_and_collect)

    def stand_and_collect(self, game, size, locale):
        game.do(f"wait-for {driver.WELCOME_BACK}/Default 60", "wait 1")
        held, earned = amount(game.text("Frame/Soft/Label"), locale), amount(game.text(EARNED), locale)
        # The trades go on paying, a little each second, while the player reads: the counter shows that as it comes,
        # and not all at once with the earnings.
        game.do("wait 600", f"screenshot welcome_back_later_{size}.png")
        before = amount(game.text("Frame/Soft/Label"), locale)
        self.assertGreater(before, held, "the counter follows what the trades pay meanwhile")
        game.do(f"tap {driver.WELCOME_BACK}/Default", "wait 8")
        # Each figure is read to its shown digits, here within 100 either way.
        self.assertAlmostEqual(amount(game.text("Soft/Label"), locale) - before, earned, delta=250)


unittest.main()
