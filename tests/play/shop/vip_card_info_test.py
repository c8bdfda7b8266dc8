"""The VIP card's button to learn more opens the VIP club from the shop; on the club's own card, where it would only
open the club again, there is none, so that every button of the club does something."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
CLUB = "PopupVIPMembership/Frame"


class VIPCardInfo(driver.PlayTest):
    def test_the_club_has_no_button_that_opens_the_club(self):
        for size, locale in (("540x960", "en-US"), ("360x640", "de-DE")):
            with self.subTest(size=size), driver.Game("--scene", "Stage/ShopVIP", "--size", size, "--locale", locale,
                                                      program="stage", data=f"data_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUDBottom/Frame/Buttons/Shop/Available 60", "wait 2",
                        "tap HUDBottom/Frame/Buttons/Shop", f"wait-for {SHOP} 10", "wait 2")
                game.close_popups()
                # The club's card heads the shop.
                game.do("tap WidgetShopVIP/Cards/Card00/Info/Default", f"wait-for {CLUB} 10", "wait 1.5",
                        f"screenshot club_{size}.png")
                buttons = [thing["path"] for thing in game.dump() if thing["tappable"] and f"/{CLUB}/" in thing["path"]]
                self.assertTrue(any("/Purchase/Card/Buy/" in path for path in buttons), "the club offers its month")
                self.assertEqual([path for path in buttons if "/Purchase/Card/Info/" in path], [])


unittest.main()
