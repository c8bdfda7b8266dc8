"""The intro of the choice of a business says how to go on once only: while a lesson speaks over it, its button is
the way on, and the screen's own cue to tap waits until a tap anywhere goes on again. The cue reads as every other
call to tap on in the game does, in one wording per language."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TAP_CUE = "ScreenChooseBusiness/Frame/SafeArea/BetweenBars/Body/Stage/Intro/Tap"
LESSON = "TutorialIntro_02/Box"
# The wording of the call to tap on wherever it stands: the rewards, the rank and the banter show the same.
TAP_ON = {"en-US": "Tap to continue", "de-DE": "Tippen zum Fortfahren"}


def shows(game, path):
    """Whether the thing at `path`, or a part of it, is drawn."""
    return any(f"/{thing['path']}/".find(f"/{path}/") >= 0 for thing in game.dump())


class ChooseBusinessCue(driver.PlayTest):
    def test_the_tap_cue_waits_for_the_lesson(self):
        for locale, size in (("en-US", "540x960"), ("de-DE", "360x640")):
            with self.subTest(locale=locale, size=size), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{locale}") as game:
                window = tuple(int(side) for side in size.split("x"))
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                steps = driver.ONBOARDING[:driver.ONBOARDING.index("tap TutorialIntro_01/Interaction/Unlock") + 1]
                game.do(*(driver.moved(command, window) for command in steps))
                game.do(f"wait-for {LESSON}/Step00/Continue 30")
                # Over the whole of the lesson's first text, its button is the one call to go on.
                for _ in range(12):
                    self.assertTrue(shows(game, f"{LESSON}/Step00/Continue"))
                    self.assertFalse(shows(game, TAP_CUE), "the screen's tap cue shows beside the lesson's button")
                    game.do("wait 0.25")
                game.do(f"tap {LESSON}/Step00/Continue", "wait 1", f"wait-for {LESSON}/Step01/Continue 5")
                self.assertFalse(shows(game, TAP_CUE))
                game.do(f"tap {LESSON}/Step01/Continue", f"wait-gone {LESSON} 5", "wait 2")
                # The lesson has gone: a tap anywhere goes on, and the screen says so.
                self.assertTrue(shows(game, TAP_CUE), "no cue once a tap goes on")
                cues = [thing["text"] for thing in game.dump() if thing["path"].endswith(TAP_CUE) and thing["text"]]
                self.assertEqual(cues, [TAP_ON[locale]])
                game.do(driver.moved("tap 270 900", window), "wait-for TutorialIntro_03/Interaction0/Cost 10")


if __name__ == "__main__":
    unittest.main()
