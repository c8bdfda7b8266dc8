"""While the map shows a city that is not open yet, its cover hides the quests: no arrow points at a quest's claim
button under it, and back on the open city the arrow points at that button again."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ARROW = "Hints/WidgetHintUp/Prompt/Bob/Arrow"
CLAIM = "QuestHUD/Grid/Quest00/Complete/Claim/Default"


class LockedCityHint(driver.PlayTest):
    def test_no_arrow_points_under_the_cover_of_a_locked_city(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait-for WidgetLineageLocked/Card/Progress/Bar 10")
            # The first business goes on producing under the cover, until the first quest is done.
            since_done = 0
            for _ in range(60):
                self.assertFalse(game.find(ARROW), "an arrow points at what the locked city covers")
                since_done += bool(since_done or game.find(CLAIM))
                if since_done > 8:
                    break
                game.do("wait 2")
            self.assertTrue(since_done, "the quest was not done under the cover")
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab00", "wait-gone WidgetLineageLocked/Card 10")
            for _ in range(10):
                if game.find(ARROW):
                    break
                game.do("wait 1")
            arrow, claim = game.find(ARROW), game.find(CLAIM)
            self.assertTrue(arrow and claim)
            # The arrow stands under the claim button, pointing up at it.
            self.assertLess(abs(driver.middle(arrow[0]["rect"])[0] - driver.middle(claim[0]["rect"])[0]),
                            claim[0]["rect"][2])
            self.assertGreaterEqual(arrow[0]["rect"][1], claim[0]["rect"][1])


if __name__ == "__main__":
    unittest.main()
