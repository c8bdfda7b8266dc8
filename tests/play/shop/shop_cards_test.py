"""The shop's cards as a player reads them on a small phone's window: a crate for gems shows its price, the same that
its popup asks; the arrow to the free crate keeps off the cards' buttons all the way down the list; the locked VIP badge
names its rank once; the time warp of a pack is revealed by the name that the pack gave it."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
CRATES = "WidgetShopCrates/Cards"
ARROW = "Free crate!"


class ShopCards(driver.PlayTest):
    def open_shop(self, game):
        game.at_the_map()
        game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")
        game.close_popups()

    def test_prices_arrow_and_badge_on_a_small_window(self):
        later = driver.play_up_to("Stage/Shop", "data")
        with driver.Game("--size", "360x640", "--now", later) as game:
            self.open_shop(game)
            game.do("screenshot shop_top.png")
            badge = [thing["text"] for thing in game.dump() if "VIPBadge/WidgetVIP/" in thing["path"] and thing["text"]]
            self.assertEqual([text for text in badge if "8" in text], ["Rank 8"], badge)

            prices, arrows = {}, 0
            for step in range(36):
                things = game.dump()
                buttons = [thing for thing in things if "/Cards/" in thing["path"]
                           and thing["path"].endswith("/Default") and "WidgetShop" in thing["path"]]
                for arrow in ("ArrowDown", "ArrowUp"):
                    parts = [thing for thing in things if f"/Body/{arrow}/Button/" in thing["path"]]
                    if not any(thing["text"] == ARROW and thing["tappable"] for thing in parts):
                        continue
                    arrows += 1
                    whole = driver.union([thing["rect"] for thing in parts])
                    for button in buttons:
                        self.assertFalse(driver.overlaps(whole, button["rect"]),
                                         f"at step {step} the arrow covers {button['path']}")
                for thing in things:
                    if f"/{CRATES}/" in thing["path"] and thing["path"].endswith("/Price/Content/Row/Label"):
                        prices[thing["path"].split(f"{CRATES}/")[1].split("/")[0]] = thing["text"]
                if step % 6 == 0:
                    game.do(f"screenshot scroll_{step}.png")
                game.do("drag 180 480 180 380", "wait 0.8")
            self.assertGreater(arrows, 0, "the arrow to the free crate showed")
            # Three crates for gems, each with its price; the free crate shows none.
            self.assertEqual(sorted(prices), ["Card01", "Card02", "Card03"], prices)
            self.assertTrue(all(price.strip().isdigit() for price in prices.values()), prices)

            # The price is the one that the crate's popup asks, and a tap on it opens that popup.
            card = f"{CRATES}/Card01"
            for _ in range(30):
                found = game.find(f"{card}/Price/Default")
                if found and 120 < found[0]["rect"][1] < 480:
                    break
                game.do("drag 180 300 180 380", "wait 0.8")
            game.do(f"tap {card}/Price/Default", "wait-for Shop/Chest/Buy/Default 5", "wait 1",
                    "screenshot crate_popup.png")
            self.assertEqual(game.text("Shop/Chest/Buy/Content/Row/Label"), prices["Card01"])

    def test_a_packs_time_warp_is_revealed_by_its_name(self):
        later = driver.play_up_to("Stage/ShopVIP", "data")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.do("wait-for Buttons/Shop 30", "wait 3")
            game.past_greetings()
            game.close_popups()
            game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")
            game.close_popups()
            game.scroll_to("WidgetShopPack/Cards/Card00/Buy/Default")
            offered = " ".join(game.text(f"WidgetOfferTimeWarp/{part}") for part in ("Name", "Description"))
            game.do("tap WidgetShopPack/Cards/Card00/Buy/Default", "wait-for ScreenRewards/Next 10")
            revealed = None
            for _ in range(12):
                found = [thing["text"] for thing in game.dump()
                         if "ScreenRewards/Foreground/" in thing["path"] and "Time Warp" in thing["text"]]
                if found:
                    revealed = found[0]
                    break
                game.do("wait 2")
                game.ask("tap ScreenRewards/Next")
            game.do("screenshot time_warp_reveal.png")
            self.assertIsNotNone(revealed, "the pack's time warp was revealed")
            # "1 Hour" and "Time Warp" on the pack, "1-Hour Time Warp" revealed: one name.
            self.assertEqual(offered.replace("-", " ").split(), revealed.replace("-", " ").split(), offered)


unittest.main()
