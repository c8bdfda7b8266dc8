"""The device's save reaches the cloud by itself, comes back after the device lost it, and a fresh start never
replaces the better save in the cloud; a cloud save that cannot be read leaves the device's whole."""

import sqlite3
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SAVE = Path("data/VorskZuvoSave.sav")


def showing(game, view):
    """Some part of the view is on the screen."""
    return any(f"/{view}/" in f"/{thing['path']}" for thing in game.dump())


def cash(game):
    """The HUD's balance: "950", "7.8 K" or "1.2 M"."""
    number, _, unit = game.text("Frame/Soft/Label").replace(",", "").partition(" ")
    return float(number) * {"": 1, "K": 1e3, "M": 1e6, "B": 1e9}[unit]


class CloudSave(driver.PlayTest):
    def build_first_business(self, game):
        game.onboard()
        # The first quest's crate may have made the business's advisor run it: then it produces by itself.
        game.do("wait 1")
        if game.find("Panels/WidgetBusinessMapEven/Card/Maturation/Produce"):
            game.do("tap Panels/WidgetBusinessMapEven/Card/Maturation/Produce")
        game.do("wait 8")

    def test_progress_comes_back_from_the_cloud_and_is_never_replaced_by_a_fresh_start(self):
        with driver.Game("--size", "540x960") as game:
            self.build_first_business(game)
            # Auto-posting starts once the cloud is known and its 300 s heartbeat has run out; the save then posted
            # has played more than a minute longer than the fresh start below will have.
            game.do("wait 720")
            earned = cash(game)
        self.assertIn("post_data", Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8"))

        # The device loses its save. The cloud's is read while the fresh start's film plays, so the offer to load
        # it waits: the guided first steps are not interrupted, and playing on past a heartbeat posts nothing over
        # the better save.
        SAVE.unlink()
        with driver.Game("--size", "540x960", "--now", "2027-01-05T13:00:00Z") as game:
            game.onboard()
            game.do("wait 320")
            self.assertFalse(showing(game, "PopupCloudLoad"))
            self.assertLess(cash(game), earned)
            # The settings screen makes the offer, as the cloud is ahead.
            game.do("tap HUDTop/Frame/Rank", "wait-for PopupCloudLoad 10", "wait 1", "screenshot cloud_load.png")
            game.do("tap PopupCloudLoad/Frame/Close/Default", "wait-gone PopupCloudLoad 5")
        self.assertNotIn("post_data", Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8"))

        # The next start, its first steps done, is offered the cloud's save as soon as it is read, and loading it
        # brings the progress back.
        with driver.Game("--size", "540x960", "--now", "2027-01-05T14:00:00Z") as game:
            game.do("wait-for PopupCloudLoad 60", "wait 1", "tap Body/Load/Default",
                    "wait-for PopupCloudLoadConfirmation 5", "wait 1", "screenshot cloud_confirm.png",
                    "tap Body/Load/Default", "wait-for PopupCloudLoadResult 5", "wait 1", "screenshot cloud_result.png")
            self.assertEqual(game.ask("tap Okay"), "ok")
        with driver.Game("--size", "540x960", "--now", "2027-01-05T14:10:00Z") as game:
            game.do("wait-for HUD 60", "wait 2")
            self.assertFalse(showing(game, "PopupCloudLoad"))
            self.assertGreaterEqual(cash(game), earned)
            loaded = cash(game)

        # The cloud's copy is damaged on its way: reading it fails, the device's save stays whole, and nothing is posted
        # over a cloud that could not be read.
        with sqlite3.connect("data/server/server.sqlite") as store:
            store.execute("UPDATE cloud_saves SET save_data = 'broken' || save_data")
        with driver.Game("--size", "540x960", "--now", "2027-01-05T15:00:00Z",
                         allowed_errors=[r"corrupted|cannot load state"]) as game:
            game.do("wait-for HUD 60", "wait 320")
            self.assertFalse(showing(game, "PopupCloudLoad"))
            self.assertGreaterEqual(cash(game), loaded)
        network = Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8")
        self.assertIn("get_data", network)
        self.assertNotIn("post_data", network)

    def test_a_save_to_the_cloud_asks_once_and_offline_the_cloud_buttons_say_so_over_the_popups(self):
        SAVED = "Your progress is safe in the cloud."
        NO_CONNECTION = "No internet connection"

        def error_flyoffs(game):
            """The texts of the error flyoffs that rise over the popups."""
            return [thing["text"] for thing in game.dump()
                    if "/FlyoffManager/Popup/FlyoffTextUpError/" in thing["path"] and thing["text"]]

        with driver.Game("--size", "540x960") as game:
            self.build_first_business(game)
            # The cloud holds no save yet; posting the device's still asks once, with the warning that it replaces
            # what the cloud holds, and its button puts it there.
            game.do("wait 5", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1", "tap CloudSave",
                    "wait-for PopupCloudSave 10", "wait 1", "tap PopupCloudSave/Frame/Body/Save/Default",
                    "wait-for PopupCloudOverrideConfirmation 10", "wait 1", "screenshot replace_empty_cloud.png",
                    "tap PopupCloudOverrideConfirmation/Frame/Body/Replace/Default", "wait-for PopupCloudSaveResult 10",
                    "wait 1", "screenshot first_cloud_save.png")
            self.assertFalse(showing(game, "PopupCloudSaveConfirmation"))
            self.assertIn(SAVED, [thing["text"] for thing in game.dump()])
            game.do("tap PopupCloudSaveResult/Frame/Body/Okay/Default", "wait-gone PopupCloudSaveResult 5", "wait 2")

            # Now a save is there to be lost: the same one warning, whose button replaces it.
            game.do("tap CloudSave", "wait-for PopupCloudSave 10", "wait 1",
                    "tap PopupCloudSave/Frame/Body/Save/Default",
                    "wait-for PopupCloudOverrideConfirmation 10", "wait 1", "screenshot replace_cloud_save.png",
                    "tap PopupCloudOverrideConfirmation/Frame/Body/Replace/Default", "wait-for PopupCloudSaveResult 10",
                    "wait 1")
            self.assertFalse(showing(game, "PopupCloudSaveConfirmation"))
            self.assertIn(SAVED, [thing["text"] for thing in game.dump()])
            game.do("tap PopupCloudSaveResult/Frame/Body/Okay/Default", "wait-gone PopupCloudSaveResult 5", "wait 2")

            # Offline, the popup's button and the screen's cloud buttons say so by the error flyoff over the popups,
            # as the game's other refusals for want of a connection do, and open nothing.
            game.do("tap CloudSave", "wait-for PopupCloudSave 10", "wait 1", "network off", "wait 1",
                    "tap PopupCloudSave/Frame/Body/Save/Default", "wait 0.3")
            self.assertIn(NO_CONNECTION, error_flyoffs(game))
            game.do("wait 1")
            self.assertTrue(showing(game, "PopupCloudSave"))
            self.assertFalse(showing(game, "PopupCloudOverrideConfirmation"))
            game.do("tap PopupCloudSave/Frame/Close/Default", "wait-gone PopupCloudSave 5", "wait 3")
            for button in ("CloudSave", "CloudLoad"):
                with self.subTest(button):
                    game.do(f"tap {button}", "wait 0.3", f"screenshot offline_{button}.png")
                    self.assertIn(NO_CONNECTION, error_flyoffs(game))
                    game.do("wait 3")
                    self.assertFalse(showing(game, "PopupCloudSave") or showing(game, "PopupCloudLoad"))
        network = Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8")
        self.assertEqual(network.count("MessageName=post_data, MessageType=Send"), 2)


if __name__ == "__main__":
    unittest.main()
