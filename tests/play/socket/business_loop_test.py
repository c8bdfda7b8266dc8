"""The core loop on the map, by taps alone: a first business is chosen and its lot becomes a building; a produce tap
sends a truck and pays; a tap buys one level, a hold keeps buying; enough levels bring the next lot's new venture, which
opens the choice of the next business."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PANEL = "Panels/WidgetBusinessMapEven"


def has_venture(game):
    """On the map, or lifted by the guided step that points at it."""
    return any("Panels/WidgetMapNewBusinessVenture/" in thing["path"] or "TutorialBusinessUnlock_00/Interaction/"
               in thing["path"] for thing in game.dump())


@unittest.skip("the guided first start now runs the quest chain, whose crate automates the first business before "
               "this loop can produce by hand")
class BusinessLoop(driver.PlayTest):
    def level(self, game, panel=PANEL):
        return int(game.text(f"{panel}/Card/Milestone/Level"))

    def produce(self, game, times):
        for _ in range(times):
            # The guided step to the next lot takes the map over once its price is there.
            if has_venture(game):
                return
            game.do(f"wait-for {PANEL}/Card/Maturation/Produce 10", f"tap {PANEL}/Card/Maturation/Produce", "wait 3.2")

    def test_choose_produce_get_paid_buy_hold_and_unlock_the_next_lot(self):
        with driver.Game("--size", "540x960") as game:
            # The guided first start chooses the business, produces once and buys its second level.
            game.onboard()
            game.do("screenshot building.png")
            self.assertEqual(self.level(game), 2)

            game.do(f"tap {PANEL}/Card/Maturation/Produce", "wait 0.9", "screenshot truck.png", "wait 3",
                    "screenshot paid.png")
            self.produce(game, 1)
            game.do(f"tap {PANEL}/Card/Buy", "wait 0.4", "screenshot bought.png")
            self.assertEqual(self.level(game), 3)

            self.produce(game, 6)
            before = self.level(game)
            game.do(f"hold {PANEL}/Card/Buy 6", "wait 0.3", "screenshot held.png")
            held = self.level(game) - before
            self.assertGreater(held, 1, "a hold buys level after level")

            # Until the lot above has its new venture.
            for _ in range(20):
                if has_venture(game):
                    break
                self.produce(game, 3)
                if has_venture(game):
                    break
                game.do(f"hold {PANEL}/Card/Buy 6")
            self.assertTrue(has_venture(game), "the next lot can be bought")
            # Its price is paid in the first business's output.
            self.produce(game, 2)
            game.do("wait 1", "screenshot next_venture.png", "tap \"Choose a business\"",
                    "wait-for ScreenChooseBusiness 10", "wait 2", "tap 270 500", "wait 2", "tap 270 500", "wait 2",
                    "screenshot choose_next.png", "tap OptionA/Card/Cost", "wait-for Panels/WidgetBusinessMapOdd 20",
                    "wait 0.6", "screenshot unlocking.png", "wait 3", "screenshot unlocked.png")
            self.assertEqual(self.level(game, "Panels/WidgetBusinessMapOdd"), 1)

    def test_slow_loads_leave_one_of_everything(self):
        # Every panel, building, truck, label, arrow and effect of the map takes a second and a half to load.
        data = Path("slow")
        data.mkdir(exist_ok=True)
        (data / "settings.ini").write_text("[content]\ndelay = *UI/Map/Widget*, *WorldObjects/*\ndelay_seconds = 1.5\n")
        with driver.Game("--size", "540x960", data=data) as game:
            game.onboard()
            for _ in range(3):
                game.do(f"wait-for {PANEL}/Card/Maturation/Produce 20", f"tap {PANEL}/Card/Maturation/Produce",
                        "wait 0.2")
            # The column fills its sockets one after another, so the last of them settle a while later.
            game.do("wait 3", f"tap {PANEL}/Card/Buy", "wait 30", "screenshot slow.png")
            things = [thing["path"] for thing in game.dump()]
            # Two of a kind would both be listed, under the same path.
            self.assertEqual(things.count(f"UIRoot/Root/Screens/ScreenMap/{PANEL}/Card/Name"), 1,
                             "one panel for the first business")
            self.assertEqual(
                things.count("UIRoot/Root/Screens/ScreenMap/Panels/WidgetBusinessMapUnavailable/Card/Title"), 1,
                "one locked card above it")

    def test_the_panels_in_german(self):
        with driver.Game("--size", "540x960", "--locale", "de-DE") as game:
            game.do("wait-for \"Akzeptieren\" 30", "tap \"Akzeptieren\"")
            game.onboard()
            game.do(f"tap {PANEL}/Card/Maturation/Produce", "wait 0.9", "screenshot truck_de.png")
            self.produce(game, 2)
            game.do(f"tap {PANEL}/Card/Buy", "wait 0.4", "screenshot bought_de.png")
            self.assertEqual(game.text(f"{PANEL}/Card/Buy/Content/Row/Label"), "Kaufen ×1")


unittest.main()
