"""The crate views: a crate of the shop shows what it holds, and at the first rank, where no rare advisor drops yet,
promises none; buying it goes on to the reward reveal; the choice of the video-bonus crate can be declined, and the
crate taken pays the cards and the funds that its side of the choice shows; the crates of a time warp continue to the
reveal."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ALLOWED = [r"MAT_AdvisorQuest"]
LOCALES = [("en-US", "", None), ("de-DE", "_de", "Akzeptieren")]


def game_on(scene, locale, suffix, consent):
    game = driver.Game("--scene", f"Stage/{scene}", "--locale", locale, program="stage", data=f"data_{scene}{suffix}",
                       allowed_errors=ALLOWED)
    if consent:
        game.do(f'wait-for "{consent}" 10', f'tap "{consent}"')
    game.do("wait 12")
    return game


def number(text):
    return int(re.sub(r"\D", "", text))


def on_screen(game, name):
    return any(f"/{name}/" in f"/{thing['path']}/" for thing in game.dump())


class Crates(driver.PlayTest):
    def test_buying_a_crate_reveals_it(self):
        for locale, suffix, consent in LOCALES:
            with game_on("CrateShop", locale, suffix, consent) as game:
                game.do(f"screenshot crate_info{suffix}.png")
                self.assertIn("170", game.text("CurrencyAdvisor/Value"))
                self.assertTrue(on_screen(game, "PopupCrateInfo"), "the popup without a list of guarantees")
                self.assertFalse(game.find("Payouts/Rare/Label"))
                game.do("tap Chest/Buy", "wait 3", f"screenshot rewards{suffix}.png")
                self.assertFalse(game.find("Chest/Buy"))
                self.assertTrue(on_screen(game, "ScreenRewards"))

    def test_declining_the_video_bonus_takes_the_plain_crate(self):
        for locale, suffix, consent in LOCALES:
            with game_on("ChooseCrate", locale, suffix, consent) as game:
                game.do(f"screenshot choose_crate{suffix}.png", "tap Crate00/Take", "wait 3",
                        f"screenshot choose_crate_rewards{suffix}.png")
                self.assertFalse(game.find("Crate00/Take"))
                self.assertTrue(on_screen(game, "ScreenRewards"))

    def test_the_crate_taken_pays_what_the_choice_shows(self):
        for locale, suffix, consent in LOCALES:
            with self.subTest(locale), game_on("ChooseCrate", locale, f"_pays{suffix}", consent) as game:
                cards = number(game.text("Crate00/Cards/Amount"))
                low, high = (number(part) for part in game.text("Crate00/Funds/Amount").split("-"))
                self.assertGreater(cards, 0)
                game.do("tap Crate00/Take")
                game.tap_to_summary()
                game.do(f"screenshot choose_crate_summary{suffix}.png")
                things = game.dump()
                paid_cards = sum(number(thing["text"]) for thing in things
                                 if thing["path"].endswith("/WidgetRewardSummaryAdvisor/Amount/Label"))
                paid_funds = [number(thing["text"]) for thing in things
                              if thing["path"].endswith("/WidgetRewardSummaryCurrencyAdvisor/Label")]
                self.assertEqual(paid_cards, cards)
                self.assertEqual(len(paid_funds), 1, paid_funds)
                self.assertTrue(low <= paid_funds[0] <= high, (low, paid_funds, high))

    def test_time_warp_crates_continue_to_the_reveal(self):
        for locale, suffix, consent in LOCALES:
            with game_on("AutoclaimCrates", locale, suffix, consent) as game:
                game.do(f"screenshot autoclaim{suffix}.png")
                # Two crates: two icons, the third is off.
                self.assertTrue(game.find("Crates/Crate0") and game.find("Crates/Crate1"))
                self.assertFalse(game.find("Crates/Crate2"))
                game.do("key Escape", "wait 3", f"screenshot autoclaim_rewards{suffix}.png")
                self.assertFalse(game.find("Continue"))
                self.assertTrue(on_screen(game, "ScreenRewards"))


unittest.main()
