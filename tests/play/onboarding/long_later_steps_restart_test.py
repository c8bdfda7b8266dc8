"""After the first start, up to the second rank: quitting while any guided step shows and starting again comes back to a
game that the test player takes on through the rank-up to the lessons of the second rank. The steps of the first start
itself are first_start_test.py's."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import first_start_test  # noqa: E402
import player  # noqa: E402

# The guided steps that the test player meets between the end of the first start and the first lesson of the second
# rank, in the order in which it meets them.
LATER_STEPS = (
    "TutorialBusinessUnlock_00", "TutorialOutput_00", "TutorialOutput_01", "TutorialOutput_02",
    "TutorialBusiness01Upgrade_00", "TutorialRankUp_00", "TutorialRankUp_01", "TutorialRankUp_02", "TutorialRankUp_03",
    "TutorialRankUp_04", "TutorialRankUp_05", "TutorialRankUp_06", "TutorialAdvisorUpgradeAuto_00",
    "TutorialAdvisorUpgradeAuto_01",
)
# A step that the test player passes by before it has come (it taps the board's button at once), with the step before
# it and the taps of a person who reads that lead on to it.
LED_TO = {"TutorialRankUp_06": ("TutorialRankUp_05", ("wait 1", "tap TutorialRankUp_05/Box/Step00/Continue",
                                                      "wait-for TutorialRankUp_06/Interaction/Continue 10"))}
# The lessons of the second rank, one of which the player meets after the restart as it goes on.
SECOND_RANK = ("TutorialAdvisorUpgradeAuto_00", "TutorialAdvisorUpgradeAuto_01", "TutorialBusinessUpgradeFast_00",
               "TutorialAdvisorUpgradeManual_00", "TutorialCurrencyAdvisor_00", "TutorialAdvisorRare_00",
               "TutorialAdvisorCollection_00", "TutorialTrade_00")


def into_the_second_rank(someone):
    return ((someone.rank() or 0) >= 2 and not someone.showing(*player.RANK_UP_VIEWS)
            and any(lesson in someone.seen for lesson in SECOND_RANK))


class LaterSteps(driver.PlayTest):
    def test_quitting_at_any_step_up_to_the_second_rank_resumes(self):
        for tutorial in LATER_STEPS:
            with self.subTest(tutorial=tutorial):
                data = f"data_{tutorial}"
                # In one sitting from a fresh start, as a new player meets them: a start in between settles some of
                # them (the automatic upgrade is skipped once the first advisor runs its business).
                with driver.Game("--size", "540x960", data=data) as game:
                    game.onboard()
                    someone = player.Player(game, photograph=False)
                    before, taps = LED_TO.get(tutorial, (tutorial, ()))
                    someone.play_until(lambda: someone.showing(before), minutes=8)
                    game.do(*taps, "wait 1", f"screenshot {tutorial}.png")
                first_start_test.goes_on_after_a_restart(data, into_the_second_rank)


if __name__ == "__main__":
    unittest.main()
