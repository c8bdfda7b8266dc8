"""The popup of a quest that pays no crate shows no crate picture, and lists what the quest pays; once the quest is done,
its row in the popup says so, with no claim of its own beside the popup's, which takes the reward. Without a picture the
popup closes up over its place: what the quest pays stands just under the rank, and the quest just under that."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

QUEST = "QuestHUD/Grid/Quest00"
BODY = "PopupCrateInfo/Frame/Body"
PICTURE = f"{BODY}/Crate"
# The most empty height, in window pixels at 540x960, between the rank and the list, and between the list and the quest.
MOST_GAP = 100


def gaps(things):
    """The empty heights between the rank's caption and the list, and between the list and the quest's row."""
    def rows(part):
        rects = [thing["rect"] for thing in things if f"{BODY}/{part}/" in thing["path"] and thing["rect"][3] > 0]
        return min(y for _, y, _, _ in rects), max(y + height for _, y, _, height in rects)
    (_, rank_bottom), (list_top, list_bottom), (quest_top, _) = rows("Rank"), rows("Contents"), rows("Quest/Row")
    return list_top - rank_bottom, quest_top - list_bottom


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
            for gap in gaps(game.dump()):
                self.assertTrue(0 <= gap < MOST_GAP, f"{gap} pixels between the popup's parts")
            # The advisor collects the rest while the popup is open; the quest's row then says that it is done.
            game.do("wait-for PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done 120", "wait 1",
                    "screenshot quest_popup_done.png")
            self.assertEqual(game.text("PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done/Label"), "Done!")
            self.assertEqual([thing["path"] for thing in game.dump() if "/Quest/Row/Complete/Claim" in thing["path"]],
                             [], "a second claim on the quest's row")
            game.do("tap PopupCrateInfo/Frame/Body/Quest/Claim", "wait-for ScreenRewards/Next 10",
                    "wait-gone PopupCrateInfo/Frame 5")

    def test_on_a_small_window_in_german_the_popup_keeps_its_parts_apart(self):
        with driver.Game("--size", "360x640", "--locale", "de-DE") as game:
            game.do(f'wait-for "{driver.CONSENT["de-DE"]}" 60', f'tap "{driver.CONSENT["de-DE"]}"')
            for command in driver.ONBOARDING:
                game.do(driver.moved(command, (360, 640)))
            game.do(f"wait-for {QUEST}/Description 30", "wait 2", f"tap {QUEST}/Description",
                    "wait-for PopupCrateInfo/Frame 10", "wait 1.5")
            for gap in gaps(game.dump()):
                self.assertTrue(0 <= gap < MOST_GAP * 360 / 540, f"{gap} pixels between the popup's parts")
            # Done, the row's badge ("Geschafft!") stands clear of the reward's icon in the row's corner.
            game.do("wait-for PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done 120", "wait 1")
            badge = game.find(f"{BODY}/Quest/Row/Complete/Done")[0]["rect"]
            icon = game.find(f"{BODY}/Quest/Row/Reward")[0]["rect"]
            self.assertFalse(driver.overlaps(badge, icon), f"the badge {badge} over the reward's icon {icon}")


unittest.main()
