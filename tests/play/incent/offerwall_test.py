"""The offerwall by taps: past the rank where it opens, the next session announces its sale with a countdown; an offer
finished on the wall is banked once, closes the announcement and marks the shop; the finished offer cannot be finished
again; the shop's card pays the banked gems once, and after a restart there is nothing left to claim."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SALE = '{"name": "OfferwallSale", "order": 20, "contents": {"string:Offerwall.TapJoy.SaleDate": "1/31/2027 5PM"}}'
LOCALES = {
    "en-US": {"suffix": "", "consent": "", "title": "Gem sale", "open": "See offers", "wall": "Free gems",
              "offer": "+40 gems", "done": "Done", "close": "Close"},
    "de-DE": {"suffix": "_de", "consent": "Akzeptieren", "title": "Edelstein-Aktion", "open": "Zu den Angeboten",
              "wall": "Gratis-Edelsteine", "offer": "+40 Edelsteine", "done": "Erledigt", "close": "Schließen"},
}
BADGE = "HUDBottom/Frame/Buttons/Shop/Offerwall"
CARD = "WidgetShopOfferwall/Cards/Card00"
PREMIUM = "HUDTop/Frame/Premium/Label"
# The shop screen logs this as it opens; it is not the offerwall's.
SHOP_OPENING = r"A routine cannot start on the inactive object 'ScreenShop'"


def session(locale, data, hour, **how):
    return driver.Game("--scene", "Stage/RankFive", "--size", "540x960", "--locale", locale, "--now",
                       f"2027-01-05T{hour}:00:00Z", program="stage", data=data, **how)


def texts(game):
    return [thing["text"] for thing in game.dump() if thing["text"]]


class Offerwall(driver.PlayTest):
    def reach_the_sale(self, locale):
        words = LOCALES[locale]
        data = Path(f"data{words['suffix']}")
        (data / "rconfigs").mkdir(parents=True)
        (data / "rconfigs" / "sale.rcfg").write_text(SALE, encoding="utf-8")
        with session(locale, data, 12) as game:
            if words["consent"]:
                game.do(f'wait-for "{words["consent"]}" 10', f'tap "{words["consent"]}"')
            game.do("wait 12")
            self.assertNotIn(words["title"], texts(game), "the first session announces nothing")
        return data

    def test_a_finished_offer_is_banked_once_and_outlasts_a_restart(self):
        words = LOCALES["en-US"]
        data = self.reach_the_sale("en-US")
        with session("en-US", data, 13) as game:
            game.do(f'wait-for "{words["title"]}" 30', "wait 2", "screenshot sale.png")
            self.assertFalse(game.find(BADGE))
            game.do(f'tap "{words["open"]}"', f'wait-for "{words["wall"]}" 10', "wait 1", "screenshot wall.png",
                    f'tap "{words["offer"]}"', f'wait-for "{words["done"]}" 5', "screenshot finished.png")
            # Finished once, the offer takes no second tap.
            self.assertNotIn(words["offer"], texts(game))
            game.do(f'tap "{words["close"]}"', f'wait-gone "{words["wall"]}" 5', f"wait-for {BADGE} 60",
                    f'wait-gone "{words["title"]}" 5', "wait 1", "screenshot banked.png")
        with session("en-US", data, 14, allowed_errors=[SHOP_OPENING]) as game:
            game.do(f"wait-for {BADGE} 30", "wait 10", "screenshot restarted.png")
            self.assertNotIn(words["title"], texts(game), "the announcement rests after it was shown")
            self.open_shop(game)
            self.assertEqual(game.text(f"{CARD}/Claim/Points"), "40", "banked once, and kept over the restart")
            before = int(game.text(PREMIUM))
            game.do(f"tap {CARD}/Claim", "wait 3", "screenshot claimed.png")
            for _ in range(8):
                if not [thing for thing in game.dump() if "/ScreenRewards/" in thing["path"]]:
                    break
                game.do("tap 270 600", "wait 2")
            game.do(f"wait-for {CARD}/Open 10", "wait 1")
            self.assertEqual(int(game.text(PREMIUM)), before + 40)
            self.assertFalse(game.find(f"{CARD}/Claim/Points"))
        with session("en-US", data, 15, allowed_errors=[SHOP_OPENING]) as game:
            game.do("wait 12")
            self.assertFalse(game.find(BADGE), "nothing is left to claim")
            self.open_shop(game)
            self.assertFalse(game.find(f"{CARD}/Claim/Points"))

    @staticmethod
    def close_popups(game):
        """The shop's own offers, which come at the start and when it opens."""
        for _ in range(5):
            if not [thing for thing in game.dump() if "/Popups/" in thing["path"]]:
                return
            game.do("key Escape", "wait 2")

    def open_shop(self, game):
        self.close_popups(game)
        game.do("tap HUDBottom/Frame/Buttons/Shop", f"wait-for {CARD} 10", "wait 2")
        self.close_popups(game)

    def test_the_sale_in_german(self):
        words = LOCALES["de-DE"]
        data = self.reach_the_sale("de-DE")
        with session("de-DE", data, 13) as game:
            game.do(f'wait-for "{words["title"]}" 30', "wait 2", "screenshot sale_de.png", f'tap "{words["open"]}"',
                    f'wait-for "{words["wall"]}" 10', "wait 1", "screenshot wall_de.png")


unittest.main()
