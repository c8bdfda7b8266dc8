"""The shop lesson's last text speaks of the shop: when the free crate that the lesson has the player open offers a
bigger crate for a video, the text steps aside for that choice, whose buttons it would cover, and for the screen that
opens the crate, whose rewards it would cover, and comes back over the shop, staying until the shop closes. At a small
and at a middling window."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LESSON = "TutorialShop_03"
CHOICE = "PopupChooseCrate"
# The free crate always offers the choice.
CHOICE_ALWAYS = '{"name": "CrateChoice", "order": 20, "contents": {"float:Crates.Main.ChooseYourBriefcase.Chance": 1}}'


class CrateChoiceLesson(driver.PlayTest):
    def test_the_last_text_steps_aside_for_the_choice_of_crate(self):
        for size in ("360x640", "540x960"):
            data = Path(f"data_{size}")
            (data / "rconfigs").mkdir(parents=True)
            (data / "rconfigs" / "choice.rcfg").write_text(CHOICE_ALWAYS, encoding="utf-8")
            with self.subTest(size=size), driver.Game("--scene", "Stage/TutorialsShop", "--size", size,
                                                      program="stage", data=data) as game:
                game.do("wait-for TutorialShop_00/Interaction/Shop 20", "wait 1", "tap TutorialShop_00/Interaction/Shop",
                        "wait-for TutorialShop_01/Interaction/Ring 10", "wait 1.5", 'tap "Open"',
                        "wait-for TutorialShop_02/Interaction/Ring 10", "wait 1.5", 'tap "Open for free"',
                        f"wait-for {CHOICE}/Frame 5", "wait 2", f"screenshot choice_{size}.png")
                self.assertEqual(game.popups(), [CHOICE])
                self.assertEqual([thing["path"] for thing in game.dump() if f"/{LESSON}/" in thing["path"]], [],
                                 "the lesson stands over the choice of crate")
                # Taken as it is, the crate opens on its own screen, whose rewards the text does not cover either.
                game.do('tap "Take it"', 'wait-for "Tap to open" 10', "wait 1", f"screenshot taken_{size}.png")
                self.assertEqual(game.popups(), [])
                game.do('tap "Tap to open"', "wait 2")
                for _ in range(6):
                    if game.find('"Crates"'):
                        break
                    self.assertFalse(game.find(f"{LESSON}/Box/Text"), "the lesson stands over the crate's rewards")
                    game.do("tap WidgetRewardsSummary/TapToContinue" if game.find("WidgetRewardsSummary/TapToContinue")
                            else 'tap "Tap to continue"', "wait 2")
                # Back at the shop, the text is there, and it still ends when the shop closes.
                game.do('wait-for "Crates" 20', f"wait-for {LESSON}/Box/Text 10", "wait 1",
                        f"screenshot shop_{size}.png", "tap ScreenShop/Frame/SafeArea/Header/Close",
                        f"wait-gone {LESSON} 10")


unittest.main()
