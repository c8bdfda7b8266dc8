"""Every guided step of the main world and of a festival, as the test player meets it from a state where its chain
begins: each step is photographed once it has settled, its ring stands over what it lifts, its arrow beside that, and
its text box leaves it clear. The first start's own steps are looked at in onboarding/first_start_test.py."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

SHOWN = re.compile(r"/Tutorials/(Tutorial\w+_\d\d)/")
# Where each chain begins, the steps met from there, and the errors that its state may log.
CHAINS = [
    ("Stage/TutorialsShop", ["TutorialShop_00", "TutorialShop_01", "TutorialShop_02", "TutorialShop_03"], ()),
    ("Stage/TutorialsTimeWarpFree", ["TutorialTimeWarpFree_00", "TutorialTimeWarpFree_01"], ()),
    ("Stage/TutorialsTimeWarpInventory", ["TutorialTimeWarpInventory_00", "TutorialTimeWarpInventory_01"], ()),
    ("Stage/TutorialsTrade", ["TutorialTrade_00", "TutorialTrade_01", "TutorialTrade_02", "TutorialTrade_03"], ()),
    ("Stage/TutorialsProfitBoost", ["TutorialProfitBoost_00", "TutorialProfitBoost_01"], ()),
    ("Stage/TutorialsPurchaseToggle", [f"TutorialPurchaseToggleButton_0{step}" for step in range(4)], ()),
    ("Stage/TutorialsEventsUnlocked", ["TutorialEventsUnlocked_00"], ()),
    ("Stage/TutorialsLineage", ["TutorialLineageUnlock_00", "TutorialLineageUnlock_01"], ()),
    ("Stage/TutorialsOutput", ["TutorialOutput_00", "TutorialOutput_01", "TutorialOutput_02"], ()),
    ("Stage/TutorialsAdvisors", [f"TutorialAdvisorCollection_0{step}" for step in range(3)], [r"MAT_AdvisorQuest"]),
    ("Stage/TutorialsRankUp", [f"TutorialRankUp_0{step}" for step in range(7)], ()),
    ("Stage/Festival/InFestival", ["TutorialFestival_00", "TutorialFestival_01"], ()),
]
# The festival of the stage runs on the day after the usual start.
NOW = {"Stage/Festival/InFestival": "2027-01-06T12:00:00Z"}


class Looker(player.Player):
    """The test player, who looks well at each guided step when it first shows."""

    def __init__(self, game, locale):
        super().__init__(game, locale, photograph=False)
        self.looked_at = {}

    def look(self):
        shown = super().look()
        if all(name in self.looked_at for name in self.showing_steps()):
            return shown
        # The step pops in and its ring follows a moment later.
        self.game.do("wait 1.5")
        shown = super().look()
        for name in self.showing_steps():
            if name not in self.looked_at:
                self.game.do(f"screenshot {name}.png")
                self.looked_at[name] = driver.step_faults(shown, name)
        return shown

    def showing_steps(self):
        return {found.group(1) for path in self.paths for found in [SHOWN.search(f"/{path}")] if found}


class EveryStep(driver.PlayTest):
    def look_at_every_step(self, locale):
        for scene, steps, allowed in CHAINS:
            with self.subTest(scene=scene), driver.Game("--scene", scene, "--size", "540x960", "--locale", locale,
                                                        "--now", NOW.get(scene, driver.START), program="stage",
                                                        data=f"data_{scene.split('/')[-1]}",
                                                        allowed_errors=allowed) as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do(f"wait-for {steps[0]}/Box 60")
                someone = Looker(game, locale)
                someone.play_until(lambda: set(steps) <= set(someone.looked_at) and not someone.showing("Tutorials/"),
                                   minutes=10)
                for step in steps:
                    self.assertEqual(someone.looked_at[step], [], step)

    def test_in_english(self):
        self.look_at_every_step("en-US")

    def test_in_german(self):
        self.look_at_every_step("de-DE")


unittest.main()
