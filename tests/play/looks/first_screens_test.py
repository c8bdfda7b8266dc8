"""The first start's screens before the map stand on a scene of their own: the introduction, its film and the word after
the face is picked play over the city, and no bar of the map shows while the splash before the introduction goes, nor
over the choice of face while it comes in."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PITCH = driver.ONBOARDING.index("wait-for ScreenBiddingGame/Frame 30")
HUD = ("/HUDTop/", "/HUDBottom/")


class FirstScreens(driver.PlayTest):
    def test_no_bar_of_the_map_before_the_pitch(self):
        for locale, size in (("en-US", (540, 960)), ("de-DE", (360, 640))):
            with self.subTest(locale=locale), driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                                          data=f"data_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                # Once the loading screen, which covers all, has gone, and until the introduction's first words, while
                # the splash goes too, no bar shows.
                for _ in range(600):
                    shown = [thing["path"] for thing in game.dump()]
                    if not any("/Loading/ScreenLoading/" in path for path in shown):
                        self.assertEqual([path for path in shown if any(bar in path for bar in HUD)], [],
                                         "a bar before the introduction")
                    if any(path.endswith("/TutorialNewPlayer_01/Box/Step00/Continue/Default") for path in shown):
                        break
                    game.do("wait 0.1")
                for command in driver.ONBOARDING[:PITCH]:
                    game.do(driver.moved(command, size))
                    # Each waits and taps a little at a time, so that what comes and goes between is seen too.
                    for _ in range(4):
                        shown = [thing["path"] for thing in game.dump()]
                        steps = [name for name in ("TutorialNewPlayer_01", "TutorialAvatarSelection_01")
                                 if any(f"/{name}/" in path for path in shown)]
                        for step in steps:
                            self.assertTrue(any(path.endswith(f"/{step}/Scene") for path in shown),
                                            f"{step} has no scene behind it")
                        if any("/ScreenAvatarSelection/" in path for path in shown) and not steps:
                            self.assertEqual([path for path in shown if any(bar in path for bar in HUD)], [],
                                             f"a bar over the choice of face after {command}")
                        game.do("wait 0.1")


unittest.main()
