"""The popup of a quest that pays no crate shows no crate picture, and lists what the quest pays; once the quest is done,
its row in the popup says so, with no claim of its own beside the popup's, which takes the reward."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

QUEST = "QuestHUD/Grid/Quest00"
PICTURE = "PopupCrateInfo/Frame/Body/Crate"


class QuestPopup(driver.PlayTest):
    def test_a_quest_that_pays_funds_shows_no_crate(self):
        with driver.Game("--size", "540x960") as game:
            # After the guided start the open quest, "Collect Teapots", pays upgrade funds.
            game.onboard()
            game.do(f"wait-for {QUEST}/Description 30", "wait 2")
            self.assertEqual(game.text(f"{QUEST}/Description"), "Collect Teapots")
            game.do(f"tap {QUEST}/Description", "wait-for PopupCrateInfo/Frame 10", "wait 1.5",
                    "screenshot quest_popup.png")
            self.assertEqual(game.text("PopupCrateInfo/Frame/Body/Quest/Row/Description"), "Collect Teapots")
            self.assertEqual(game.find(PICTURE), [], "a crate picture for a quest that pays none")
            # The advisor collects the rest while the popup is open; the quest's row then says that it is done.
            game.do("wait-for PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done 120", "wait 1",
                    "screenshot quest_popup_done.png")
            self.assertEqual(game.text("PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done/Label"), "Done!")
            self.assertEqual([thing["path"] for thing in game.dump() if "/Quest/Row/Complete/Claim" in thing["path"]],
                             [], "a second claim on the quest's row")
            game.do("tap PopupCrateInfo/Frame/Body/Quest/Claim", "wait-for ScreenRewards/Next 10",
                    "wait-gone PopupCrateInfo/Frame 5")


unittest.main()
