"""The crate's reveal while its views load slowly: taps that land while the summary is still filling fall on nothing, so
it gets one cell for each thing the crate gave."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


def cells(game):
    return {thing["path"].split("/Point")[1].split("/")[0] for thing in game.dump()
            if "WidgetRewardsSummary/Grid/" in thing["path"] and "/Point" in thing["path"]}


class SlowLoads(driver.PlayTest):
    def test_taps_while_the_summary_fills_change_nothing(self):
        data = Path("data")
        data.mkdir(exist_ok=True)
        (data / "settings.ini").write_text(
            "[content]\ndelay = *Rewards/*, *ScreenRewards*\ndelay_seconds = 1.5\n", encoding="utf-8")
        with driver.Game("--size", "540x960", "--scene", "Stage/Rewards", program="stage") as game:
            game.do("wait-for WidgetRewardTimeWarp/Card 60", "wait 1.5", "tap ScreenRewards/Next",
                    "wait-for WidgetRewardCrate/Name 60", "wait 1.5", "tap ScreenRewards/Next")
            # Two currencies and two advisors, a card each.
            for _ in range(4):
                game.do("wait 3", "tap ScreenRewards/Next")
            # The four cells load one after another, a second and a half each; tap meanwhile.
            for _ in range(3):
                game.do("wait 0.8", "tap ScreenRewards/Next")
            game.do("wait-for WidgetRewardsSummary/Title 20", "wait 2", "screenshot summary_slow.png")
            self.assertEqual(cells(game), {"0", "1", "2", "3"})
            game.do("tap ScreenRewards/Next", "wait 1", "tap ScreenRewards/Next", "wait-gone WidgetRewardsSummary/Title 5")


unittest.main()
