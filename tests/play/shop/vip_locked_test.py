"""Below the rank that opens VIP, the shop's VIP badge shows its rank, and a tap on it says when VIP opens, as the
other locked things of the game do."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"


class VIPLocked(driver.PlayTest):
    def test_a_tap_on_the_locked_badge_says_when_it_opens(self):
        later = driver.play_up_to("Stage/Shop", "data")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.at_the_map()
            game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")
            self.assertTrue(game.find("VIPBadge/WidgetVIP/Locked/Rank"))
            game.do("tap VIPBadge/WidgetVIP", 'wait-for "VIP unlocks at rank 8" 2')
            # Through its pop and rise, the text keeps at least as far from the window's right edge as the shop's own
            # title keeps from the left one.
            side = game.find(SHOP)[0]["rect"][0]
            for _ in range(10):
                game.do("wait 0.033")
                rect = [thing["rect"] for thing in game.dump() if thing["text"] == "VIP unlocks at rank 8"][0]
                self.assertLessEqual(rect[0] + rect[2], 540 - side, rect)
            game.do("wait 0.1", "screenshot vip_locked.png")
            # It rises into the top bar, so it goes on the layer that is drawn over the bars, not under them.
            said = [thing["path"] for thing in game.dump() if thing["text"] == "VIP unlocks at rank 8"]
            self.assertTrue(said)
            self.assertTrue(all("/FlyoffManager/Popup/" in path for path in said), said)
            game.do(f"wait-for {SHOP} 1")


unittest.main()
