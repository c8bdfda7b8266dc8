"""The device's save reaches the cloud by itself, comes back after the device lost it, and a fresh start never
replaces the better save in the cloud; a cloud save that cannot be read leaves the device's whole."""

import sqlite3
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SAVE = Path("data/VorskZuvoSave.sav")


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
            self.assertFalse(game.find("PopupCloudLoad"))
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
            self.assertFalse(game.find("PopupCloudLoad"))
            self.assertGreaterEqual(cash(game), earned)
            loaded = cash(game)

        # The cloud's copy is damaged on its way: reading it fails, the device's save stays whole, and nothing is posted
        # over a cloud that could not be read.
        with sqlite3.connect("data/server/server.sqlite") as store:
            store.execute("UPDATE cloud_saves SET save_data = 'broken' || save_data")
        with driver.Game("--size", "540x960", "--now", "2027-01-05T15:00:00Z",
                         allowed_errors=[r"corrupted|cannot load state"]) as game:
            game.do("wait-for HUD 60", "wait 320")
            self.assertFalse(game.find("PopupCloudLoad"))
            self.assertGreaterEqual(cash(game), loaded)
        network = Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8")
        self.assertIn("get_data", network)
        self.assertNotIn("post_data", network)

    def test_a_save_to_an_empty_cloud_takes_one_tap_and_one_that_replaces_a_save_asks_once_more(self):
        SAVED = "Your progress is safe in the cloud."
        with driver.Game("--size", "540x960") as game:
            self.build_first_business(game)
            # The cloud has answered by now that it holds no save: the save popup's own button puts it there.
            game.do("wait 5", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1", "tap CloudSave",
                    "wait-for PopupCloudSave 10", "wait 1", "tap PopupCloudSave/Frame/Body/Save/Default",
                    "wait-for PopupCloudSaveResult 10", "wait 1", "screenshot first_cloud_save.png")
            self.assertFalse(game.find("PopupCloudOverrideConfirmation"))
            self.assertFalse(game.find("PopupCloudSaveConfirmation"))
            self.assertIn(SAVED, [thing["text"] for thing in game.dump()])
            game.do("tap PopupCloudSaveResult/Frame/Body/Okay/Default", "wait-gone PopupCloudSaveResult 5", "wait 2")

            # Now a save is there to be lost: one warning, whose button replaces it.
            game.do("tap CloudSave", "wait-for PopupCloudSave 10", "wait 1",
                    "tap PopupCloudSave/Frame/Body/Save/Default",
                    "wait-for PopupCloudOverrideConfirmation 10", "wait 1", "screenshot replace_cloud_save.png",
                    "tap PopupCloudOverrideConfirmation/Frame/Body/Replace/Default", "wait-for PopupCloudSaveResult 10",
                    "wait 1")
            self.assertFalse(game.find("PopupCloudSaveConfirmation"))
            self.assertIn(SAVED, [thing["text"] for thing in game.dump()])
        network = Path("data/FileLogs/Ostrik.Network.txt").read_text(encoding="utf-8")
        self.assertEqual(network.count("MessageName=post_data, MessageType=Send"), 2)


if __name__ == "__main__":
    unittest.main()
