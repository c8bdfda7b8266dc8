"""The lessons of the second business: a film of a delivery along the chain that holds the player until it has played,
the produce button of the new business, and a text that stays until its first delivery is done."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

class OutputLessons(driver.PlayTest):
    def test_the_second_business_from_the_film_to_its_first_delivery(self):
        with driver.Game("--scene", "Stage/TutorialsOutput", "--size", "540x960", program="stage") as game:
            driver.open_second_business(game)
            game.do("wait-for TutorialOutput_00/Box/Text 30", "wait 0.5", "screenshot output_00_film.png")
            # Until the film has played, its text takes no tap and shows no way on.
            self.assertFalse(game.find("TutorialOutput_00/Box/Step00/Continue"))
            game.do("wait-for TutorialOutput_00/Box/Step00/Continue 15", "wait 0.5", "screenshot output_00.png",
                    "tap TutorialOutput_00/Box/Step00/Continue")
            game.do("wait-for TutorialOutput_01/Interaction/Produce 15", "wait 1", "screenshot output_01.png",
                    "tap TutorialOutput_01/Interaction/Produce")
            # The map stays usable under the last text, which goes when the delivery is done.
            game.do("wait-for TutorialOutput_02/Box/Text 10", "wait 0.5", "screenshot output_02.png",
                    "wait-gone TutorialOutput_02 30", "wait 1", "screenshot output_after.png")


unittest.main()
