"""The lessons of the second business: a film of a delivery along the chain that holds the player until it has played,
the produce button of the new business, and a text that stays until its first delivery is done; then a level of it,
whose lesson stays done when the game is left as soon as it is bought. The film shows the player's own two businesses:
the one chosen second delivers to the first."""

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

    def test_a_level_bought_as_the_game_is_left_keeps_its_lesson_done(self):
        # After the output lessons, the next one asks for a level of the new business; the player buys it and quits at
        # once, while the lesson still fades out.
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            driver.open_second_business(game)
            game.do("wait-for TutorialOutput_00/Box/Step00/Continue 30", "wait 0.5",
                    "tap TutorialOutput_00/Box/Step00/Continue", "wait-for TutorialOutput_01/Interaction/Produce 15",
                    "wait 1", "tap TutorialOutput_01/Interaction/Produce", "wait-gone TutorialOutput_02 30",
                    "wait-for TutorialBusiness01Upgrade_00/Interaction/Buy 15", "wait 1",
                    "tap TutorialBusiness01Upgrade_00/Interaction/Buy")
        # Back later, with the earnings of the time away to pay for another level, the level is there and the lesson
        # that asked for it is done.
        with driver.Game("--size", "540x960", "--now", "2027-01-05T12:30:00Z") as game:
            game.do("wait-for WidgetBusinessMapOdd/Card/Milestone/Level 30", "wait 2")
            game.past_greetings()
            game.do("wait 5", "screenshot back.png")
            self.assertEqual(game.text("WidgetBusinessMapOdd/Card/Milestone/Level"), "2")
            self.assertFalse(any("/TutorialBusiness01Upgrade_00/" in thing["path"] for thing in game.dump()),
                             "the lesson came back")

    def test_the_film_shows_the_business_chosen(self):
        seen = {}
        for option in ("A", "B"):
            with driver.Game("--scene", "Stage/TutorialsOutput", "--size", "540x960", program="stage",
                             data=f"data_{option}") as game:
                driver.open_second_business(game, option=option)
                game.do("wait-for TutorialOutput_00/Box/Text 30", "wait 0.5", f"screenshot film_{option}.png")
                things = game.dump()
            rows = driver.png_pixels(f"film_{option}.png")
            x, y, w, h = next(thing["rect"] for thing in things if thing["path"].endswith("TutorialOutput_00/Video/Picture"))
            # The supplier stands on the left of the picture, the business it delivers to on the right.
            for part, left, right in (("Upper", x, x + w * 2 // 5), ("Lower", x + w * 3 // 5, x + w)):
                seen[option, part] = [pixel for row in rows[y:y + h] for pixel in row[left:right]]

        def difference(part):
            pairs = zip(seen["A", part], seen["B", part])
            return sum(abs(a - b) for one, other in pairs for a, b in zip(one, other)) / len(seen["A", part])

        # The same frame of the same film: only the supplier's building differs.
        self.assertGreater(difference("Upper"), 8)
        self.assertLess(difference("Lower"), 2)


unittest.main()
