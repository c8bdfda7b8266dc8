"""A player three ranks into a festival plays on by taps until the festival's next rank: the rank card carries the
festival's track and its own way on. The game closes in the middle of the festival; it opens again in the city, as
every start does, and the festival takes the player back to the rank they had. The player then takes the festival pass and is told that the pass is theirs."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

FESTIVAL = ("--scene", "Stage/Festival/InFestival", "--now", "2027-01-06T12:00:00Z", "--size", "540x960")


def rank_card_shown(game):
    return any("/WidgetRewardRank/Card/Festival/Buttons/Close" in thing["path"] for thing in game.dump())


class FestivalRankUp(driver.PlayTest):
    def test_a_rank_in_the_festival_a_restart_and_the_pass(self):
        with driver.Game(*FESTIVAL, program="stage") as game:
            game.do('wait-for "Leave" 60', "wait 3")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "4")
            someone = player.Player(game, "en-US")
            someone.play_until(lambda: rank_card_shown(game), minutes=30)
            game.do("wait 3", "screenshot festival_rank_up.png")
            self.assertNotIn("Tap to continue", [thing["text"] for thing in game.dump()])
            game.do('tap "Continue"', 'wait-for "Leave" 30', "wait 2")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "5")

        with driver.Game("--now", "2027-01-06T14:00:00Z", "--size", "540x960") as game:
            game.do('wait-for "Welcome back!" 60', "wait 1")
            game.past_greetings()
            game.do("tap HUDBottom/Frame/Buttons/Festival", 'wait-for "Enter" 20', "wait 4", 'tap "Enter"')
            # The festival's own earnings while away greet the player on the way in.
            game.do('wait-for "Leave" 30', 'wait-for "Welcome back!" 20', "wait 1", "screenshot welcome_festival.png")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "5")
            # In a festival the welcome back never leads into the pitch.
            game.do('tap "Collect"', "wait 3", "screenshot festival_again.png")
            game.do("tap HUDTop/Frame/Rank", "wait-for PopupFestivalRewards/Frame 10", "wait 2")
            game.do('tap "Festival Pass"', 'wait-for "Get" 10', "wait 1", 'tap "Get"')
            game.do('wait-for "Tap to continue" 20', "wait 2", "screenshot pass_paid.png", 'tap "Tap to continue"')
            game.do("wait-for PopupFestivalPassUnlocked/Frame 20", "wait 2", "screenshot pass_unlocked.png")


unittest.main()
