"""The lessons that a player meets some way into the game, each on the real program where its rule puts it and gone by
the rule that ends it, photographed as it shows: the board's continue button at the first rank-up; the first milestone
paid in advisor currency and the advisor collection in the second rank; the second city once its opening is paid for,
from the third; and the news of the events when the rank-up to rank 11 opens the festivals."""

import contextlib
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

    @staticmethod
    @contextlib.contextmanager
    def later_on(scene, lesson):
        """The real program on a save that the stage's `scene` took further, played up to `lesson`."""
        later = driver.play_up_to(scene)
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.past_greetings()
            someone = player.Player(game)
            someone.play_until(lambda: someone.showing(lesson), minutes=10)
            yield game, someone

    def test_the_first_rank_up_and_the_second_rank(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            someone = player.Player(game)
            # Once the board has finished, its continue button is pointed at, also when the text of its last pause was
            # still leaving then; the step goes with the board. (The test player taps the button as soon as it shows,
            # before the step has come: here a person who reads is played.)
            someone.play_until(lambda: someone.showing("TutorialRankUp_05"), minutes=10)
            game.do("wait 1", "tap TutorialRankUp_05/Box/Step00/Continue",
                    "wait-for TutorialRankUp_06/Interaction/Continue 10", "wait 1", "screenshot TutorialRankUp_06.png",
                    "tap TutorialRankUp_06/Interaction/Continue/Default",
                    "wait-gone TutorialRankUp_06 5", "wait-gone Leaderboard 10")
            someone.play_until(lambda: (someone.rank() or 0) >= 2 and not someone.showing(*player.RANK_UP_VIEWS))
            # The first milestone paid in advisor currency often comes ready under the advisor screens: its step
            # waits for the map, where the button that it points at is lifted before the player. (The test player
            # claims a milestone as soon as it sees one: here it leaves that to the lessons.)
            someone.looks_around = False
            someone.play_until(lambda: someone.showing("TutorialCurrencyAdvisor_00"), minutes=10)
            game.do("wait 1")
            lifted = [thing for thing in game.dump() if thing["tappable"]
                      and "/TutorialCurrencyAdvisor_00/Interaction/" in f"/{thing['path']}"]
            self.assertTrue(lifted, "the milestone button is lifted before the player")
            self.meets(someone, ["TutorialCurrencyAdvisor_00", "TutorialAdvisorCollection_00",
                                 "TutorialAdvisorCollection_01", "TutorialAdvisorCollection_02"])

    def test_the_second_city_once_its_opening_is_paid_for(self):
        # The tab of the second city, then, once the map shows it, the unlock button of its locked panel, until it
        # opens. (The test player opens the city by itself before the second step has come.)
        with self.later_on("Stage/LessonsSecondCity", "TutorialLineageUnlock_00") as (game, _):
            tab = "TutorialLineageUnlock_00/Interaction/WidgetLineageTabBar05/Tabs/Row/Tab01"
            game.do(f"wait-for {tab} 5", "wait 1", f"tap {tab}", "wait-gone TutorialLineageUnlock_00 5",
                    "wait-for TutorialLineageUnlock_01/Interaction/Unlock 10", "wait 1.5",
                    "screenshot TutorialLineageUnlock_01.png",
                    "tap TutorialLineageUnlock_01/Interaction/Unlock/Default",
                    "wait-gone TutorialLineageUnlock_01 10", "wait 3")
            # The city is open: its first lot waits for a business.
            self.assertIn("Choose a business", [thing["text"] for thing in game.dump()])

    def test_the_events_when_the_festivals_open(self):
        # Not before the rank-up that opens them, and only once its screens are done.
        with self.later_on("Stage/ProgressionRankTenFull", "TutorialEventsUnlocked_00") as (game, someone):
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "11")
            self.assertFalse(someone.showing(*player.RANK_UP_VIEWS))
            self.meets(someone, ["TutorialEventsUnlocked_00"], minutes=2)


unittest.main()
