"""Popups stack and the back key closes them one by one: the free crate's information popup, and over it the choice
of the bigger crate for a video; each Escape takes the top one away and leaves the one below it in place."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CHOICE_ALWAYS = '{"name": "CrateChoice", "order": 20, "contents": {"float:Crates.Main.ChooseYourBriefcase.Chance": 1}}'
EXPIRED = r"The session has expired"


class PopupStack(driver.PlayTest):
    def test_escape_closes_the_popups_one_by_one(self):
        data = Path("data")
        with driver.Game("--scene", "Stage/RankFive", "--size", "540x960", program="stage", data=data) as game:
            game.do("wait 12")
        (data / "rconfigs").mkdir(exist_ok=True)
        (data / "rconfigs" / "choice.rcfg").write_text(CHOICE_ALWAYS, encoding="utf-8")
        with driver.Game("--scene", "Stage/FreeCrate", "--size", "540x960", "--now", "2027-01-06T13:00:00Z",
                         program="stage", data=data, allowed_errors=[EXPIRED]) as game:
            game.do('wait-for "Open for free" 30', "wait 8")
            self.assertEqual(game.popups(), ["PopupCrateInfo"])
            game.do('tap "Open for free"', "wait-for Crate01/Watch 5", "wait 1", "screenshot stacked.png")
            self.assertEqual(game.popups(), ["PopupChooseCrate"], "only the top one is seen")
            # The one below waits under it, and comes back when the top one goes.
            game.do("key Escape", "wait-gone Crate01/Watch 3", "wait 1", "screenshot one_closed.png")
            self.assertEqual(game.popups(), ["PopupCrateInfo"])
            self.assertTrue(game.find('"Open for free"') or
                            [thing for thing in game.dump() if thing["text"] == "Open for free"])
            game.do("key Escape", 'wait-gone "Open for free" 3', "wait 1", "screenshot none.png")
            self.assertEqual(game.popups(), [])
            self.assertTrue(game.find("HUDBottom/Frame/Buttons/Shop"), "the map is back")


unittest.main()
