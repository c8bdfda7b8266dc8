"""The advisor collection, opened from the HUD: the player sorts it, opens an advisor, upgrades it with the cards of the
first crates, and the business that the advisor speeds up makes more for each cycle."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection"
OUTPUT = "WidgetBusinessMapEven/Card/Maturation/Amount"
# Not of these views: the quest portraits' material is not drawn yet.
ALLOWED = [r"MAT_AdvisorQuest"]


def choose_first_business(game):
    game.do("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4", "tap 270 500", "wait 2",
            "tap 270 500", "wait 3", "tap OptionA/Card/Cost", "wait 8")


class AdvisorUpgrade(driver.PlayTest):
    def run_flow(self, locale, suffix, consent=None):
        with driver.Game("--scene", "Stage/Advisors", "--locale", locale, program="stage", data=f"data{suffix}",
                         allowed_errors=ALLOWED) as game:
            if consent:
                game.do(f'wait-for "{consent}" 10', f'tap "{consent}"')
            choose_first_business(game)
            before = game.text(OUTPUT)

            game.do("tap Buttons/Advisors", "wait 3", f"screenshot collection{suffix}.png")
            sort_before = game.text("Sort/Content/Row/Label")
            game.do("tap Sort", "wait 2", f"screenshot collection_sorted{suffix}.png")
            self.assertNotEqual(game.text("Sort/Content/Row/Label"), sort_before)

            game.do(f"tap {CARD}", "wait 2", f"screenshot advisor_info{suffix}.png")
            power_before = game.text("Perks/Current/Power")
            game.do("tap Upgrade/Cost", "wait 0.5", f"screenshot upgrade_intro{suffix}.png", "wait 2",
                    f"screenshot upgrade{suffix}.png", "tap Reveal/Confirm", "wait 2",
                    f"screenshot advisor_info_after{suffix}.png")
            self.assertNotEqual(game.text("Perks/Current/Power"), power_before)

            game.do("tap Close", "wait 1", "key Escape", "wait 2", f"screenshot map_after{suffix}.png")
            self.assertGreater(float(game.text(OUTPUT)), float(before))

    def test_upgrade_raises_the_business_output(self):
        self.run_flow("en-US", "")

    def test_upgrade_in_german(self):
        self.run_flow("de-DE", "_de", consent="Akzeptieren")


unittest.main()
