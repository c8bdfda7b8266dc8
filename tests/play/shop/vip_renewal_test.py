"""A member adds thirty days from the shop's VIP card: the reveal comes and goes, and the top bar and the tab bar are
back once the shop closes, as they are after the first term."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
VIP_CARD = "WidgetShopVIP/Cards/Card00"


class VIPRenewal(driver.PlayTest):
    def leave_the_reveal(self, game):
        """Taps through the reveal and the welcome until the shop is back."""
        for _ in range(30):
            game.do("wait 1.2")
            if game.find(SHOP) and not game.find("Backdrop/Shade"):
                return
            if game.find('"Splendid!"'):
                game.do('tap "Splendid!"', "wait 1.5")
                continue
            game.do("tap 270 925")
        self.fail("the reveal never led back to the shop")

    def bars_are_up(self, game):
        return bool(game.find("HUDTop/Frame/Rank/Label")) and bool(game.find("Buttons/Shop"))

    def test_the_bars_come_back_after_each_term(self):
        later = driver.play_up_to("Stage/ShopVIP", "data")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.at_the_map()
            game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")
            for term in ("first", "renewal"):
                with self.subTest(term=term):
                    game.scroll_to(f"{VIP_CARD}/Buy/Default")
                    game.do(f"tap {VIP_CARD}/Buy/Default", "wait 0.5")
                    self.leave_the_reveal(game)
                    game.do(f"screenshot shop_after_{term}.png")
                    self.assertTrue(self.bars_are_up(game), "the bars are up over the shop")
            game.do("key Escape", f"wait-gone {SHOP} 5", "wait 1.5", "screenshot map.png")
            self.assertTrue(self.bars_are_up(game), "the bars are up on the map")


unittest.main()
