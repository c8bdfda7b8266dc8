"""Past rank 1: levels bought up to 10 bring the business's first milestone, whose reward is claimed on its panel, which
the mark of the claim leaves clear again; the map's purchase-amount toggle changes how many levels the buy button adds."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PANEL = "Panels/WidgetBusinessMapEven"

STAGE = ("--scene", "Stage/RewardRankUp", "--size", "540x960")

WORDS = {
    "en-US": {"consent": None, "choose": "Choose a business", "continue": "Tap to continue", "one_level": "Buy ×1",
              "toggle": ("Buy 1", "Buy 10%", "Buy 50%", "Buy Max")},
    "de-DE": {"consent": "Akzeptieren", "choose": "Geschäft wählen", "continue": "Tippen zum Fortfahren",
              "one_level": "Kaufen ×1", "toggle": ("1 kaufen", "10 % kaufen", "50 % kaufen", "Max. kaufen")},
}


def pass_reward_cards(game, words):
    """The new business's advisor card may be revealed first: tap through it."""
    for _ in range(10):
        if game.find(f"{PANEL}/Card/Maturation/Produce/Content/Row/Label"):
            break
        game.ask(f'tap "{words["continue"]}"')
        game.do("wait 1.5")
    game.do(f"wait-for {PANEL}/Card/Maturation/Produce 20", "wait 1")


def choose_first_business(game, words):
    game.do(f'wait-for "{words["choose"]}" 60', "wait 1")
    close_offer(game)
    game.do(f'tap "{words["choose"]}"', "wait-for ScreenChooseBusiness 10",
            "wait 2", "tap 270 60", "wait 2", "tap 270 60", "wait 2", "tap OptionA/Card/Cost", "wait 2")
    pass_reward_cards(game, words)


def close_offer(game):
    """The new rank brings its pack's offer, which a player closes."""
    if game.find("PopupFeaturedOffer/Frame/Close/Default"):
        game.do("tap PopupFeaturedOffer/Frame/Close/Default", "wait-gone PopupFeaturedOffer 5", "wait 0.5")


class Milestone(driver.PlayTest):
    def test_a_milestone_is_claimed_and_the_toggle_changes_the_amount(self):
        self.run_flow("en-US", "")

    def test_in_german(self):
        self.run_flow("de-DE", "_de")

    def run_flow(self, locale, suffix):
        words = WORDS[locale]
        # A reward takes the player past rank 1; the toggle comes with the next session.
        with driver.Game(*STAGE, "--locale", locale, program="stage") as game:
            if words["consent"]:
                game.do(f'wait-for "{words["consent"]}" 10', f'tap "{words["consent"]}"')
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab00 60", "wait 5")
        with driver.Game(*STAGE, "--locale", locale, program="stage") as game:
            choose_first_business(game, words)
            for _ in range(12):
                if game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"):
                    break
                close_offer(game)
                game.do(f"wait-for {PANEL}/Card/Maturation/Produce 10", f"tap {PANEL}/Card/Maturation/Produce",
                        "wait 3.2", f"hold {PANEL}/Card/Buy 4")
            game.do("wait 0.5", f"screenshot milestone{suffix}.png")
            self.assertTrue(game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"), "the milestone's reward waits on the panel")
            cards = game.text("HUDTop/Frame/Advisor/Label")
            game.do(f"tap {PANEL}/Card/Reward/Claim/Amount/Label", "wait 2.5", f"screenshot claimed{suffix}.png")
            self.assertFalse(game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"))
            self.assertNotEqual(game.text("HUDTop/Frame/Advisor/Label"), cards, "the cards were paid")
            # The mark of the claimed cards rises and is gone, leaving nothing on the card's level or name.
            self.assertEqual([thing["path"] for thing in game.dump() if f"{PANEL}/Card/Claimed" in thing["path"]], [])

            for _ in range(3):
                game.do(f"wait-for {PANEL}/Card/Maturation/Produce 10", f"tap {PANEL}/Card/Maturation/Produce",
                        "wait 3.2")
            one = game.text(f"{PANEL}/Card/Buy/Content/Row/Label")
            toggle = words["toggle"]
            game.do(f'tap "{toggle[0]}"', f'wait-for "{toggle[1]}" 2', f'tap "{toggle[1]}"', f'wait-for "{toggle[2]}" 2',
                    f'tap "{toggle[2]}"', f'wait-for "{toggle[3]}" 2', "wait 0.3", f"screenshot toggle_max{suffix}.png")
            self.assertEqual(one, words["one_level"])
            self.assertNotEqual(game.text(f"{PANEL}/Card/Buy/Content/Row/Label"), one, "Max buys more than one")


unittest.main()
