"""What shows while one screen gives way to the next: the download's card does not come back over the notice of the
first start as it fades, and the plan of a new city has its title and a first plot from its first frame."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

FETCHING = {"en-US": "Fetching the town…", "de-DE": "Die Stadt wird geladen …"}


class ChangingScreens(driver.PlayTest):
    def test_the_download_card_stays_away_from_the_notice(self):
        for locale, size in (("en-US", (540, 960)), ("de-DE", (360, 640))):
            with self.subTest(locale=locale), driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                                          data=f"data_{locale}") as game:
                game.do("wait-for ScreenLanding/Support 30")
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                # The city was fetched while the notice was up: as the notice fades and until the game's own scene
                # takes over, a frame at a time, the download's card does not show again.
                for frame in range(600):
                    shown = game.dump()
                    if any(thing["path"].startswith("UIRoot/") for thing in shown):
                        break
                    landing = [thing["path"] for thing in shown if "/ScreenLanding/" in thing["path"]]
                    self.assertNotIn(FETCHING[locale], [thing["text"] for thing in shown],
                                     f"frame {frame}, beside {landing[:3]}")
                    game.do("wait 0.05")
                else:
                    self.fail("the game's scene never came")

    def test_the_plan_of_the_new_city_is_never_blank(self):
        with driver.Game("--scene", "Stage/ProgressionRankFull", "--size", "540x960", program="stage") as game:
            game.do('wait-for "Rank up!" 60', "wait 1", 'tap "Rank up!"', 'wait-for "Time to rank up?" 5', "wait 1",
                    'tap "Rank up"', 'wait-gone "Time to rank up?" 5')
            for _ in range(20):
                if game.find("WidgetLeaderboard/Header/Title"):
                    break
                game.do("wait 1.5", "tap 270 60")
            game.do('wait-for "Onwards!" 10', "wait 0.5", 'tap "Onwards!"')
            # From the frame the plan comes in to the frame it goes, it shows its title and at least one plot.
            frames = 0
            for frame in range(300):
                shown = {thing["path"].split("/ScreenPrestige01/", 1)[1]: thing for thing in game.dump()
                         if "/ScreenPrestige01/" in thing["path"]}
                if "Scene/Plan" in shown:
                    frames += 1
                    plots = [path for path in shown if path.startswith("Scene/Plan/Plot")]
                    self.assertTrue(plots, f"a blank plan at frame {frame}")
                    self.assertTrue(shown.get("Scene/Title/Card/Label", {}).get("text"), f"no title at frame {frame}")
                elif frames:
                    break
                game.do("wait 0.05")
            self.assertGreater(frames, 10, "the plan never showed")


unittest.main()
