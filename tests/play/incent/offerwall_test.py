"""The offerwall by taps on the real program, for a player past the guided first start and the ranks where it opens:
the next session announces its sale with a countdown; an offer finished on the wall is banked once, closes the
announcement and marks the shop; the finished offer cannot be finished again; the shop's card pays the banked gems
once, and after a restart there is nothing left to claim. Offline, the wall tells the player so and opens nothing."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SALE = '{"name": "OfferwallSale", "order": 20, "contents": {"string:Offerwall.TapJoy.SaleDate": "1/31/2027 5PM"}}'
LOCALES = {
    "en-US": {"suffix": "", "title": "Gem sale", "open": "See offers", "wall": "Free gems", "offer": "+40 gems",
              "done": "Done", "close": "Close", "offline": "No connection right now."},
    "de-DE": {"suffix": "_de", "title": "Juwelen-Aktion", "open": "Zu den Angeboten", "wall": "Gratis-Juwelen",
              "offer": "+40 Juwelen", "done": "Erledigt", "close": "Schließen", "offline": "Gerade keine Verbindung."},
}
BADGE = "HUDBottom/Frame/Buttons/Shop/Offerwall"
CARD = "WidgetShopOfferwall/Cards/Card00"
PREMIUM = "HUDTop/Frame/Premium/Label"
# What the services log once the device is cut off.
OFFLINE = r"Network is unreachable|CallFailed"


def texts(game):
    return [thing["text"] for thing in game.dump() if thing["text"]]


def session(locale, data, hour, **how):
    """The real program on the day that the stage left off, at `hour`."""
    return driver.Game("--size", "540x960", "--locale", locale, "--now", f"2027-01-05T{hour}:00:00Z", data=data, **how)


class Offerwall(driver.PlayTest):
    def reach_the_sale(self, locale):
        """A player at the ranks where the wall opens, whose next session comes during the sale; its first hour."""
        data = Path(f"data{LOCALES[locale]['suffix']}")
        later = driver.play_up_to("Stage/RankFive", data, locale)
        (data / "rconfigs").mkdir(parents=True, exist_ok=True)
        (data / "rconfigs" / "sale.rcfg").write_text(SALE, encoding="utf-8")
        return data, int(later[11:13])

    def wait_for_the_sale(self, game, words):
        """The announcement comes among the other popups of a launch; those before it close by the back key."""
        game.do("wait-for Buttons/Shop 30", "wait 3")
        for _ in range(6):
            if words["title"] in texts(game):
                return
            game.close_popups(most=1)
            game.do("wait 2")
        self.fail("the sale was never announced")

    def open_shop(self, game):
        game.do("wait-for Buttons/Shop 30", "wait 3")
        game.close_popups()
        game.do("tap HUDBottom/Frame/Buttons/Shop", f"wait-for {CARD} 10", "wait 2")
        game.close_popups()

    def test_a_finished_offer_is_banked_once_and_outlasts_a_restart(self):
        words = LOCALES["en-US"]
        data, hour = self.reach_the_sale("en-US")
        with session("en-US", data, hour) as game:
            self.wait_for_the_sale(game, words)
            game.do("wait 1", "screenshot sale.png")
            self.assertFalse(game.find(BADGE))
            game.do(f'tap "{words["open"]}"', f'wait-for "{words["wall"]}" 10', "wait 1", "screenshot wall.png",
                    f'tap "{words["offer"]}"', f'wait-for "{words["done"]}" 5', "screenshot finished.png")
            # Finished once, the offer takes no second tap.
            self.assertNotIn(words["offer"], texts(game))
            game.do(f'tap "{words["close"]}"', f'wait-gone "{words["wall"]}" 5', f"wait-for {BADGE} 60",
                    f'wait-gone "{words["title"]}" 5', "wait 1", "screenshot banked.png")
        with session("en-US", data, hour + 1) as game:
            game.do(f"wait-for {BADGE} 30", "wait 10", "screenshot restarted.png")
            self.assertNotIn(words["title"], texts(game), "the announcement rests after it was shown")
            self.open_shop(game)
            game.do("screenshot shop_card.png")
            self.assertEqual(game.text(f"{CARD}/Claim/Points"), "40", "banked once, and kept over the restart")
            before = int(game.text(PREMIUM))
            game.do(f"tap {CARD}/Claim", "wait 3", "screenshot claimed.png")
            for _ in range(8):
                if not [thing for thing in game.dump() if "/ScreenRewards/" in thing["path"]]:
                    break
                game.do("tap 270 925", "wait 2")
            game.do(f"wait-for {CARD}/Open 10", "wait 1")
            self.assertEqual(int(game.text(PREMIUM)), before + 40)
            self.assertFalse(game.find(f"{CARD}/Claim/Points"))
        with session("en-US", data, hour + 2) as game:
            game.do("wait-for Buttons/Shop 30", "wait 10")
            self.assertFalse(game.find(BADGE), "nothing is left to claim")
            self.open_shop(game)
            self.assertFalse(game.find(f"{CARD}/Claim/Points"))

    def test_offline_the_wall_says_so(self):
        words = LOCALES["en-US"]
        data = Path("data")
        later = driver.play_up_to("Stage/RankFive", data, "en-US")
        with driver.Game("--size", "540x960", "--now", later, data=data, allowed_errors=[OFFLINE]) as game:
            self.open_shop(game)
            before = game.text(PREMIUM)
            game.do("network off", f"tap {CARD}/Open", f'wait-for "{words["offline"]}" 5',
                    "screenshot offline_card.png", "wait 5")
            self.assertNotIn(words["wall"], texts(game), "offline, the wall does not open")
            self.assertEqual(game.text(PREMIUM), before)
            # Back online, the same tap opens it.
            game.do("network on", "wait 5", f"tap {CARD}/Open", f'wait-for "{words["wall"]}" 10', "wait 1",
                    "screenshot online_again.png")

    def test_the_sale_in_german_and_offline(self):
        words = LOCALES["de-DE"]
        data, hour = self.reach_the_sale("de-DE")
        with session("de-DE", data, hour, allowed_errors=[OFFLINE]) as game:
            self.wait_for_the_sale(game, words)
            game.do("wait 1", "screenshot sale_de.png", "network off", f'tap "{words["open"]}"',
                    f'wait-for "{words["offline"]}" 5', "screenshot offline_de.png", "wait 5")
            # The announcement takes any answer of the wall as its last, and closes.
            self.assertNotIn(words["wall"], texts(game))
            self.assertNotIn(words["title"], texts(game))
            game.do("network on", "wait 5")
            self.open_shop(game)
            game.do(f"tap {CARD}/Open", f'wait-for "{words["wall"]}" 10', "wait 1", "screenshot wall_de.png")

unittest.main()
