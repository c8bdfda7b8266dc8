"""The lessons that a player meets some way into the game, each on the real program where its rule puts it and gone by
the rule that ends it, photographed as it shows: the board's continue button at the first rank-up; the first milestone
paid in advisor currency and the advisor collection in the second rank; the second city once its opening is paid for,
from the third; and the news of the events when the rank-up to rank 11 opens the festivals."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402


class LaterLessons(driver.PlayTest):
    def meets(self, someone, lessons, minutes=20):
        """Plays until each of `lessons` has shown and none is on screen any more."""
        someone.play_until(lambda: set(lessons) <= someone.seen and not someone.showing(*lessons), minutes=minutes)

    def test_the_first_rank_up_and_the_second_rank(self):
        with driver.Game("--size", "540x960") as game:
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = player.Player(game)
            # The continue button is pointed at once the board has finished, though the text of its last pause was
            # still leaving then.
            self.meets(someone, ["TutorialRankUp_05", "TutorialRankUp_06"])
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "2")
            self.meets(someone, ["TutorialCurrencyAdvisor_00", "TutorialAdvisorCollection_00",
                                 "TutorialAdvisorCollection_01", "TutorialAdvisorCollection_02"])

    def test_the_second_city_once_its_opening_is_paid_for(self):
        later = driver.play_up_to("Stage/LessonsSecondCity")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.past_greetings()
            someone = player.Player(game)
            self.meets(someone, ["TutorialLineageUnlock_00", "TutorialLineageUnlock_01"], minutes=10)

    def test_the_events_when_the_festivals_open(self):
        later = driver.play_up_to("Stage/ProgressionRankTenFull")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.past_greetings()
            someone = player.Player(game)
            # Not before the rank-up that opens them, and then on the map.
            someone.play_until(lambda: someone.showing("TutorialEventsUnlocked_00"), minutes=10)
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "11")
            self.assertTrue(someone.showing("ScreenMap"))
            self.meets(someone, ["TutorialEventsUnlocked_00"], minutes=2)


unittest.main()
