"""A VIP member's days: what the club's card promises is what comes, day after day. Nothing there promises gems, and
none come of the membership; the free crates pile up to the number the card names, and the membership counts its
days down."""

import datetime
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
VIP_CARD = "WidgetShopVIP/Cards/Card00"
CLUB = "PopupVIPMembership/Frame"
FREE_CRATE = "WidgetShopCrates/Cards/Card00"
GEMS = "HUDTop/Frame/Premium/Label"
WORDS = {"en-US": {"free": "Free crate!", "hold": r"Hold up to (\d+) free crates", "offer": "Special Offer",
                   "welcome": "Splendid!"},
         "de-DE": {"free": "Gratis-Kiste!", "hold": r"Bis zu (\d+) Gratis-Kisten", "offer": "Sonderangebot",
                   "welcome": "Großartig!"}}


class VIPDays(driver.PlayTest):
    def to_the_shop(self, game, locale):
        game.do("wait-for Buttons/Shop 30", "wait 3")
        game.past_greetings(WORDS[locale]["offer"])
        for _ in range(3):
            if game.find("Backdrop/Shade"):
                game.do("key Escape", "wait 1.5")
        game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")

    def test_a_member_gets_what_the_card_says(self):
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale=locale):
                data = f"data_{locale}"
                later = driver.play_up_to("Stage/ShopVIP", data, locale)
                words = WORDS[locale]
                with driver.Game("--size", "540x960", "--locale", locale, "--now", later, data=data) as game:
                    self.to_the_shop(game, locale)
                    game.do(f"tap {VIP_CARD}/Info/Default", f"wait-for {CLUB} 10", "wait 1")
                    promised = " ".join(thing["text"] for thing in game.dump() if f"/{CLUB}/" in thing["path"])
                    held = re.search(words["hold"], promised)
                    self.assertIsNotNone(held, promised)
                    game.do("key Escape", f"wait-gone {CLUB} 5", "wait 1")
                    game.scroll_to(f"{VIP_CARD}/Buy/Default")
                    game.do(f"tap {VIP_CARD}/Buy/Default", "wait 0.5")
                    for _ in range(30):
                        game.do("wait 1.2")
                        if game.find(SHOP) and not game.find("Backdrop/Shade"):
                            break
                        shown = [thing["text"] for thing in game.dump()]
                        game.do(f'tap "{words["welcome"]}"' if words["welcome"] in shown else "tap 270 925")
                    gems = game.text(GEMS)
                start = datetime.datetime.fromisoformat(later.replace("Z", "+00:00"))
                for days in (1, 4):
                    now = (start + datetime.timedelta(days=days, hours=1)).strftime("%Y-%m-%dT%H:%M:%SZ")
                    with driver.Game("--size", "540x960", "--locale", locale, "--now", now, data=data) as game:
                        self.to_the_shop(game, locale)
                        game.do(f'tap "{words["free"]}"', "wait 2", f"screenshot day{days}_{locale}.png")
                        with self.subTest(days=days):
                            self.assertEqual(game.text(GEMS), gems)
                            count = int(game.text(f"{FREE_CRATE}/Count/Label"))
                            if days == 4:
                                self.assertEqual(count, int(held.group(1)))
                            else:
                                self.assertLessEqual(count, int(held.group(1)))
                            self.assertRegex(game.text("WidgetVIP/Unlocked/Active/Timer"), rf"^{29 - days}\D+ 23\D")


unittest.main()
