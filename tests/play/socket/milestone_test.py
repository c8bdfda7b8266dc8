"""Past rank 1: levels bought up to 10 bring the business's first milestone, whose reward is claimed on its panel; the
map's purchase-amount toggle changes how many levels the buy button adds."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PANEL = "Panels/WidgetBusinessMapEven"

STAGE = ("--scene", "Stage/RewardRankUp", "--size", "540x960")


def pass_reward_cards(game):
    """The new business's advisor card may be revealed first: tap through it."""
    for _ in range(10):
        if game.find(f"{PANEL}/Card/Maturation/Produce/Content/Row/Label"):
            break
        game.ask("tap \"Tap to continue\"")
        game.do("wait 1.5")
    game.do(f"wait-for {PANEL}/Card/Maturation/Produce 20", "wait 1")


def choose_first_business(game):
    game.do("wait-for \"Choose a business\" 60", "wait 1")
    close_offer(game)
    game.do("tap \"Choose a business\"", "wait-for ScreenChooseBusiness 10",
            "wait 2", "tap 270 500", "wait 2", "tap 270 500", "wait 2", "tap OptionA/Card/Cost", "wait 2")
    pass_reward_cards(game)


def close_offer(game):
    """The new rank brings its pack's offer, which a player closes."""
    if game.find("PopupFeaturedOffer/Frame/Close/Default"):
        game.do("tap PopupFeaturedOffer/Frame/Close/Default", "wait-gone PopupFeaturedOffer 5", "wait 0.5")


class Milestone(driver.PlayTest):
    def test_a_milestone_is_claimed_and_the_toggle_changes_the_amount(self):
        # A reward takes the player past rank 1; the toggle comes with the next session.
        with driver.Game(*STAGE, program="stage") as game:
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab00 60", "wait 5")
        with driver.Game(*STAGE, program="stage") as game:
            choose_first_business(game)
            for _ in range(12):
                if game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"):
                    break
                close_offer(game)
                game.do(f"wait-for {PANEL}/Card/Maturation/Produce 10", f"tap {PANEL}/Card/Maturation/Produce",
                        "wait 3.2", f"hold {PANEL}/Card/Buy 4")
            game.do("wait 0.5", "screenshot milestone.png")
            self.assertTrue(game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"), "the milestone's reward waits on the panel")
            cards = game.text("HUDTop/Frame/Advisor/Label")
            game.do(f"tap {PANEL}/Card/Reward/Claim/Amount/Label", "wait 2.5", "screenshot claimed.png")
            self.assertFalse(game.find(f"{PANEL}/Card/Reward/Claim/Amount/Label"))
            self.assertNotEqual(game.text("HUDTop/Frame/Advisor/Label"), cards, "the cards were paid")

            for _ in range(3):
                game.do(f"wait-for {PANEL}/Card/Maturation/Produce 10", f"tap {PANEL}/Card/Maturation/Produce",
                        "wait 3.2")
            one = game.text(f"{PANEL}/Card/Buy/Content/Row/Label")
            game.do("tap \"Buy 1\"", "wait-for \"Buy 10%\" 2", "tap \"Buy 10%\"", "wait-for \"Buy 50%\" 2",
                    "tap \"Buy 50%\"", "wait-for \"Buy Max\" 2", "wait 0.3", "screenshot toggle_max.png")
            self.assertEqual(one, "Buy ×1")
            self.assertNotEqual(game.text(f"{PANEL}/Card/Buy/Content/Row/Label"), one, "Max buys more than one")


unittest.main()
