"""The tab bar's screens take one another's place: from the map, the shop, the advisors and the trades opened one
after the other close with one tap on the close button, back on the map."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TITLES = {"Shop": "ScreenShop/Frame/SafeArea/Header/Titles/Title",
          "Advisors": "ScreenAdvisorCollection/Frame/SafeArea/Header/Titles/Title",
          "Trades": "ScreenTrade/Frame/SafeArea/Header/Titles/Title"}


class TabScreens(driver.PlayTest):
    def test_one_close_leads_back_to_the_map(self):
        later = driver.play_up_to("Stage/Shop", "data")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.at_the_map()
            for tab, title in TITLES.items():
                game.do(f"tap Buttons/{tab}", f"wait-for {title} 10", "wait 1")
            game.do("tap ScreenTrade/Frame/SafeArea/Header/Close/Default", f"wait-gone {TITLES['Trades']} 5", "wait 1.5",
                    "screenshot map.png")
            for title in TITLES.values():
                self.assertFalse(game.find(title), title)
            self.assertTrue(any("/ScreenMap/" in thing["path"] for thing in game.dump()), "the map is in front")
            self.assertTrue(game.find("HUDTop/Frame/Rank/Label"))


unittest.main()
