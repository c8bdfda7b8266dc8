"""The lesson that ends on closing the advisor's card says how to reach that card: over the reveal of the upgrade, it
names the reveal's button that leads back to the card; over the card itself, it asks only that the card be closed."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LAST = "TutorialAdvisorUpgradeManual_02"
CONFIRM = "ScreenAdvisorUpgrade/Frame/SafeArea/BetweenBars/Body/Reveal/Confirm"
ALLOWED = [r"MAT_AdvisorQuest"]


def lesson_up_to_the_upgrade_button(game):
    game.do("wait-for TutorialAdvisorUpgradeManual_00/Interaction/Info 60", "wait 1.5",
            "tap TutorialAdvisorUpgradeManual_00/Interaction/Info/Default",
            "wait-for TutorialAdvisorUpgradeManual_01/Interaction/Cost 20", "wait 1.5")


class ManualUpgradeLesson(driver.PlayTest):
    def test_the_last_step_leads_back_to_the_card_it_asks_to_close(self):
        cases = (("en-US", "360x640", 'Tap "Great!"', "Great!"), ("de-DE", "1080x1920", "Tippe auf „Super!“", "Super!"))
        for locale, size, names_button, button in cases:
            with self.subTest(locale=locale, size=size):
                data = f"data_{locale}"
                with driver.Game("--size", "540x960", "--locale", locale, data=data) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.onboard()
                with driver.Game("--scene", "Stage/TutorialsAdvisorManual", "--size", size, "--locale", locale,
                                 "--now", "2027-01-05T12:30:00Z", program="stage", data=data,
                                 allowed_errors=ALLOWED) as game:
                    lesson_up_to_the_upgrade_button(game)
                    game.do("tap TutorialAdvisorUpgradeManual_01/Interaction/Cost", f"wait-for {LAST}/Box 20",
                            "wait 2", f"screenshot reveal_{locale}.png")
                    self.assertTrue(game.text(f"{LAST}/Box/Text").startswith(names_button))
                    # The button that the text names stands in sight and takes the tap, and the card comes back.
                    self.assertEqual(game.text(f"{CONFIRM}/Content/Row/Label"), button)
                    self.assertTrue(any(thing["tappable"] for thing in game.find(f"{CONFIRM}/Default")))
                    game.do(f"tap {CONFIRM}/Default", "wait-for PopupAdvisorInfo/Frame/Close 10", "wait 1",
                            "tap PopupAdvisorInfo/Frame/Close/Default", "wait-gone PopupAdvisorInfo 10", "wait 1")
                    self.assertFalse(game.find(f"{LAST}/Box/Text"))

    def test_over_the_reveal_on_a_small_window_the_box_hides_nothing_of_it(self):
        # The box's narrow place beside the popup's card would stand over the reveal's card: there it stands above the
        # reveal's title, in the window and in readable letters, clear of the card, the figures, the perk and its
        # button.
        reveal = CONFIRM.rsplit("/", 1)[0]
        parts = ("Card", "Power/Previous", "Power/Next", "Target/PerkType", "Target/PerkName", "Target/TargetName",
                 "Confirm/Default")
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale=locale):
                data = f"data_small_{locale}"
                with driver.Game("--size", "540x960", "--locale", locale, data=data) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.onboard()
                with driver.Game("--scene", "Stage/TutorialsAdvisorManual", "--size", "360x640", "--locale", locale,
                                 "--now", "2027-01-05T12:30:00Z", program="stage", data=data,
                                 allowed_errors=ALLOWED) as game:
                    lesson_up_to_the_upgrade_button(game)
                    game.do("tap TutorialAdvisorUpgradeManual_01/Interaction/Cost", f"wait-for {LAST}/Box 20",
                            "wait 2", f"screenshot small_reveal_{locale}.png")
                    things = game.dump()
                    box = [thing["rect"] for thing in things if f"{LAST}/Box/" in thing["path"]
                           and thing["rect"][2] > 0 and thing["rect"][3] > 0]
                    shown = {part: thing["rect"] for thing in things for part in parts
                             if thing["path"].endswith(f"{reveal}/{part}")}
                    self.assertEqual(set(shown), set(parts))
                    self.assertEqual([(part, rect) for part, rect in shown.items()
                                      if any(driver.overlaps(rect, mine) for mine in box)], [])
                    self.assertTrue(all(driver.inside((x, y), [0, 0, 360, 640])
                                        and driver.inside((x + w, y + h), [0, 0, 360, 640]) for x, y, w, h in box))
                    letters = [thing["letters"] for thing in things if thing["path"].endswith(f"{LAST}/Box/Text")]
                    self.assertGreaterEqual(min(letters), 9)

    def test_over_the_card_the_step_asks_only_to_close_it(self):
        data = "data"
        with driver.Game("--size", "540x960", data=data) as game:
            game.onboard()
        with driver.Game("--scene", "Stage/TutorialsAdvisorManual", "--size", "540x960", "--now",
                         "2027-01-05T12:30:00Z", program="stage", data=data, allowed_errors=ALLOWED) as game:
            lesson_up_to_the_upgrade_button(game)
            game.do("tap TutorialAdvisorUpgradeManual_01/Box/Step00/Continue", f"wait-for {LAST}/Box 20", "wait 1")
            self.assertEqual(game.text(f"{LAST}/Box/Text"), "Look around, then close the card when you are done.")


if __name__ == "__main__":
    unittest.main()
