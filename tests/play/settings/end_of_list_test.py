"""The end of the settings list comes whole above the tab bar: scrolled as far as it goes, the last legal page and the
version and account lines stand clear of the bar and of the running boost's timer that rises from it, on a small
window, a middling one, a large one and a wide one, in English and in German."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZES = ("360x640", "540x960", "1080x1920", "1280x720")
ENDS = ("Legal/Back", "Legal/PublisherPartners/Default", "About/Version", "About/Account")
WORDS = {"en-US": {"free": "Start free boost"}, "de-DE": {"consent": "Akzeptieren", "free": "Gratis-Schub starten"}}


class EndOfList(driver.PlayTest):
    def test_the_last_rows_stand_above_the_tab_bar(self):
        for locale, words in WORDS.items():
            for size in SIZES:
                with self.subTest(locale=locale, size=size), driver.Game(
                        "--scene", "Stage/TutorialsProfitBoost", "--size", size, "--locale", locale,
                        program="stage", data=f"data_{locale}_{size}") as game:
                    width, height = (int(side) for side in size.split("x"))
                    if "consent" in words:
                        game.do(f'wait-for "{words["consent"]}" 20', f'tap "{words["consent"]}"')
                    game.do("wait-for TutorialProfitBoost_00/Interaction/Boost 20", "wait 1",
                            "tap TutorialProfitBoost_00/Interaction/Boost", "wait-for TutorialProfitBoost_01/Box 10",
                            "wait 1.5", f'tap "{words["free"]}"', "wait 3", "key Escape", "wait 2",
                            "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1")
                    x = width // 2
                    game.do(*[f"drag {x} {height * 3 // 4} {x} {height // 6}", "wait 0.5"] * 5, "wait 1.5",
                            f"screenshot end_{locale}_{size}.png")
                    dump = game.dump()
                    bar_top = min(thing["rect"][1] for thing in dump if "/HUDBottom/" in thing["path"])
                    self.assertTrue(any("/Buttons/Boost/Active/" in thing["path"] for thing in dump), "a boost runs")
                    for end in ENDS:
                        shown = [thing for thing in dump if thing["path"].endswith(end)]
                        self.assertTrue(shown, end)
                        rect = shown[0]["rect"]
                        self.assertLessEqual(rect[1] + rect[3], bar_top, f"{end} {rect} runs under the bar")


if __name__ == "__main__":
    unittest.main()
