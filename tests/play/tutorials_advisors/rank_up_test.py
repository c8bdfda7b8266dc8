"""The lessons of the first rank-up: the full rank bar, what a rank-up brings, its confirmation, and the board, which
its first text calls by its name, and which waits at each of its pauses for the text that explains it and goes on when
the text is read; the text that tells of the climb shows once the player has climbed. On a small window, where the
call to rank up reaches out from under the badge, the ring goes round the whole of it; in every window the texts of
what a rank-up brings leave the popup's offer in sight."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


class RankUpLessons(driver.PlayTest):
    def test_the_first_rank_up_step_by_step(self):
        with driver.Game("--scene", "Stage/TutorialsRankUp", "--size", "540x960", program="stage") as game:
            game.do("wait-for TutorialRankUp_00/Interaction/WidgetRankProgress 60", "wait 1", "screenshot rank_up_00.png",
                    "tap TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button")
            # The two texts of what a rank-up brings leave the popup's offer in sight.
            game.do("wait-for TutorialRankUp_01/Box/Step00/Continue 10", "wait 1", "screenshot rank_up_01.png")
            self.assertEqual(driver.step_faults(game.dump(), "TutorialRankUp_01"), [])
            game.do("tap TutorialRankUp_01/Box/Step00/Continue", "wait 1", "tap TutorialRankUp_01/Box/Step01/Continue")
            # The confirmation is pointed at whole, its label with it.
            game.do("wait-for TutorialRankUp_02/Interaction/Confirm 10", "wait 1", "screenshot rank_up_02.png")
            self.assertEqual(game.text("TutorialRankUp_02/Interaction/Confirm/Content/Row/Label"), "Rank up")
            game.do("tap TutorialRankUp_02/Interaction/Confirm/Default", "wait-gone TutorialRankUp_02 5")
            for card in range(20):
                if game.find("TutorialRankUp_03/Box/Text"):
                    break
                # Above the cards: a tap on a summary's advisor card opens the advisor.
                game.do("wait 1.5", "tap 270 60")
            else:
                self.fail("the rewards never led to the board's first pause")
            # Its first text calls the board by the name over it.
            game.do("wait 1")
            self.assertIn(game.text("WidgetLeaderboard/Header/Title"), game.text("TutorialRankUp_03/Box/Text"))
            # The board holds still under each text, and a tap on the text's button lets it go on.
            places, texts = {}, {}
            for step in ("03", "04", "05"):
                game.do(f"wait-for TutorialRankUp_{step}/Box/Step00/Continue 20", "wait 1",
                        f"screenshot rank_up_{step}.png")
                places[step] = int(game.text("WidgetLeaderboard/Landing/Row03/Place"))
                texts[step] = game.text(f"TutorialRankUp_{step}/Box/Text")
                game.do(f"tap TutorialRankUp_{step}/Box/Step00/Continue", f"wait-gone TutorialRankUp_{step} 5")
            # The first text shows before the climb, the second after it; only a text after the climb tells of it.
            self.assertLess(places["04"], places["03"])
            for step, text in texts.items():
                if "climbed" in text:
                    self.assertLess(places[step], places["03"], f"{text!r} shows before the climb")
            game.do("wait-for TutorialRankUp_06/Interaction 20", "wait 1", "screenshot rank_up_06.png",
                    'tap "Onwards!"', "wait-gone TutorialRankUp_06 5", "wait-for HUDTop/Frame/Rank/Label 30", "wait 1", "screenshot rank_up_after.png")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "2")

    def test_the_ring_goes_round_the_call_on_a_small_window(self):
        with driver.Game("--scene", "Stage/TutorialsRankUp", "--size", "360x640", program="stage") as game:
            game.do("wait-for TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button 60", "wait 2")
            things = game.dump()
        ring = [thing["rect"] for thing in things if thing["path"].endswith("TutorialRankUp_00/Interaction/Ring")]
        call = [thing["rect"] for thing in things if thing["path"].endswith("RankUp/Button/Default")]
        self.assertTrue(ring and call)
        x, y, width, height = call[0]
        # The call starts at the screen's edge, and a ring stays whole on screen: the edge's own strip is left out,
        # as the every-step check leaves it out.
        left = max(x, round(360 * driver.RING_EDGE_BAND))
        self.assertTrue(driver.inside((left, y), ring[0]) and driver.inside((x + width, y + height), ring[0]),
                        f"the ring at {ring[0]} leaves out part of the call at {call[0]}")

    def test_what_a_rank_up_brings_stays_in_sight_in_every_window(self):
        for size, locale in (((360, 640), "en-US"), ((360, 640), "de-DE"), ((1080, 1920), "de-DE")):
            with self.subTest(size=size, locale=locale), \
                    driver.Game("--scene", "Stage/TutorialsRankUp", "--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                program="stage", data=f"data_rank_up_{size[0]}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button 60", "wait 2",
                        "tap TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button",
                        "wait-for TutorialRankUp_01/Box/Step00/Continue 10", "wait 1",
                        f"screenshot rank_up_01_{size[0]}_{locale}.png")
                self.assertEqual(driver.step_faults(game.dump(), "TutorialRankUp_01", size), [])


unittest.main()
