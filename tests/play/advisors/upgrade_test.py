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
    game.do("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4", "tap 270 60", "wait 2",
            "tap 270 60", "wait 3", "tap OptionA/Card/Cost", "wait 8")


class AdvisorUpgrade(driver.PlayTest):
    def run_flow(self, locale, suffix, consent=None, slow=False):
        if slow:
            # Every view and picture of the collection and its cards loads late.
            Path(f"data{suffix}").mkdir(exist_ok=True)
            Path(f"data{suffix}/settings.ini").write_text(
                "[content]\ndelay = *Advisor*, *Crate*\ndelay_seconds = 0.05\n", encoding="utf-8")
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

            # The rows further down make their cards as they come on screen.
            game.do("drag 270 800 270 150", "wait 1", f"screenshot collection_scrolled{suffix}.png")
            self.assertFalse(game.find("Owned/Header/Label"))
            self.assertTrue(game.find("Locked/Grid/WidgetAdvisorRow/WidgetAdvisorCollection/Locked/Lock"))
            game.do("drag 270 300 270 900", "wait 1", "drag 270 300 270 900", "wait 1", "drag 270 300 270 900", "wait 1", f"screenshot collection_back{suffix}.png")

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

    def test_upgrade_with_slow_loads(self):
        self.run_flow("en-US", "_slow", slow=True)

    def test_upgrade_in_german(self):
        self.run_flow("de-DE", "_de", consent="Akzeptieren")


unittest.main()
