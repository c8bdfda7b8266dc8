"""The core loop on the map, by taps alone. The guided first start chooses the first business, produces, buys a level
and claims the first quest, whose crate automates that business. Then a tap buys one level and a hold keeps buying up
to the level that opens the next lot; its new venture offers two businesses, and the chosen one's lot becomes a
building. That business is not automated: a produce tap sends its truck down the road with the goods, and the delivery
pays the business below it."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

FIRST = "Panels/WidgetBusinessMapEven"
SECOND = "Panels/WidgetBusinessMapOdd"
TRUCK = "Panels/WidgetMapTransport/Bubble/Label"

WORDS = {"en-US": {"choose": "Choose a business", "buy": "Buy ×1"},
         "de-DE": {"choose": "Geschäft wählen", "buy": "Kaufen ×1"}}


def shows(game, part):
    return any(part in thing["path"] for thing in game.dump())


def has_venture(game):
    """On the map, or lifted by the guided step that points at it."""
    return any("Panels/WidgetMapNewBusinessVenture/" in thing["path"] or "TutorialBusinessUnlock_00/Interaction/"
               in thing["path"] for thing in game.dump())


class BusinessLoop(driver.PlayTest):
    def level(self, game, panel=FIRST):
        return int(game.text(f"{panel}/Card/Milestone/Level"))

    def loop(self, game, locale, suffix=""):
        words = WORDS[locale]
        game.onboard()
        game.do("wait 1", f"screenshot automated{suffix}.png")
        # The crate's advisor runs the first business: it has no produce button any more.
        self.assertFalse(shows(game, f"{FIRST}/Card/Maturation/Produce/"))
        self.assertEqual(game.text(f"{FIRST}/Card/Buy/Content/Row/Label"), words["buy"])

        level = self.level(game)
        game.do(f"tap {FIRST}/Card/Buy", "wait 0.4", f"screenshot bought{suffix}.png")
        self.assertEqual(self.level(game), level + 1, "a tap buys one level")
        game.do(f"hold {FIRST}/Card/Buy 6", "wait 0.3", f"screenshot held{suffix}.png")
        self.assertGreater(self.level(game), level + 2, "a hold buys level after level")
        for _ in range(10):
            if has_venture(game):
                break
            game.do("wait 3", f"hold {FIRST}/Card/Buy 3")
        self.assertTrue(has_venture(game), "the next lot can be bought")

        # The new venture: two businesses to choose from, after their investors' introduction.
        game.do("wait 1", f"screenshot next_venture{suffix}.png", f'tap "{words["choose"]}"',
                "wait-for ScreenChooseBusiness 10", "wait 2")
        for _ in range(8):
            if shows(game, "OptionA/Card/Cost/"):
                break
            game.do("tap 270 600", "wait 2")
        game.do("wait 1", f"screenshot choose{suffix}.png")
        self.assertTrue(shows(game, "OptionB/Card/Cost/"), "two businesses to choose from")
        game.do("tap OptionA/Card/Cost", "wait 0.8", f"screenshot building_rises{suffix}.png",
                f"wait-for {SECOND}/Card/Name 20", "wait 1", f"screenshot built{suffix}.png")
        self.assertEqual(self.level(game, SECOND), 1)

        # Its guided steps: what it makes, and its first production by hand.
        game.do("wait-for TutorialOutput_00/Box/Step00/Continue 20", "wait 1",
                "tap TutorialOutput_00/Box/Step00/Continue", "wait-for TutorialOutput_01/Interaction/Produce 20",
                "wait 1")
        goods = game.text(f"{SECOND}/Card/Maturation/Amount")
        first_output = game.text(f"{FIRST}/Card/Maturation/Amount")
        game.do("tap TutorialOutput_01/Interaction/Produce", "wait 0.9", f"screenshot truck{suffix}.png")
        self.assertIn(goods, [thing["text"] for thing in game.find(TRUCK)], "the truck carries the goods")
        self.assertFalse(shows(game, f"{SECOND}/Card/Maturation/Produce/"), "one production at a time")
        game.do("wait 3", f"screenshot paid{suffix}.png")
        self.assertTrue(shows(game, f"{SECOND}/Card/Maturation/Produce/"), "the delivery ends the cycle")
        self.assertNotIn(goods, [thing["text"] for thing in game.find(TRUCK)], "the truck has unloaded")
        self.assertNotEqual(game.text(f"{FIRST}/Card/Maturation/Amount"), first_output,
                            "the goods grew the business below")

    def test_choose_produce_get_paid_buy_hold_and_unlock_the_next_lot(self):
        with driver.Game("--size", "540x960") as game:
            self.loop(game, "en-US")

    def test_in_german(self):
        with driver.Game("--size", "540x960", "--locale", "de-DE") as game:
            game.do("wait-for \"Akzeptieren\" 30", "tap \"Akzeptieren\"")
            self.loop(game, "de-DE", "_de")

    def test_slow_loads_leave_one_of_everything(self):
        # Every panel, building, truck, label, arrow and effect of the map takes a second and a half to load.
        data = Path("slow")
        data.mkdir(exist_ok=True)
        (data / "settings.ini").write_text("[content]\ndelay = *UI/Map/Widget*, *WorldObjects/*\ndelay_seconds = 1.5\n")
        with driver.Game("--size", "540x960", data=data) as game:
            game.onboard()
            # Taps while the next loads are in flight.
            for _ in range(3):
                game.do(f"tap {FIRST}/Card/Buy", "wait 0.2")
            # The column fills its sockets one after another, so the last of them settle a while later.
            game.do("wait 30", "screenshot slow.png")
            things = [thing["path"] for thing in game.dump()]
            # Two of a kind would both be listed, under the same path.
            self.assertEqual(things.count(f"UIRoot/Root/Screens/ScreenMap/{FIRST}/Card/Name"), 1,
                             "one panel for the first business")
            self.assertEqual(
                things.count("UIRoot/Root/Screens/ScreenMap/Panels/WidgetBusinessMapUnavailable/Card/Title"), 1,
                "one locked card above it")


unittest.main()
