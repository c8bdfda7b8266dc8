"""The lesson that ends on closing the advisor's card says how to reach that card: over the reveal of the upgrade, it
names the reveal's button that leads back to the card; over the card itself, it asks only that the card be closed."""

import shutil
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

    def test_the_steps_over_the_card_leave_what_it_shows_in_sight(self):
        # The call to upgrade stands clear of the perk now and at the next level, with their figures, and of the card
        # and the button it points at; once "Great!" leads back to the card, the last step stands over it, asking only
        # that it be closed, and clear of the card, the perk and the popup's title and close button. On a small window
        # the popup takes the whole window: the text stands beside the card, over its flavour text and business note.
        popup = "PopupAdvisorInfo/Frame/"
        perks = tuple(f"{popup}Body/Perks/{row}/{part}" for row in ("Current", "NextLevel/Next")
                      for part in ("Name", "Description", "Power"))
        calls = {"TutorialAdvisorUpgradeManual_01": perks + tuple(popup + part for part in (
                     "Body/CardSlot/Card", "Body/Perks/NextLevel/Arrow/Label", "Body/Upgrade/Caption")) + (
                     "TutorialAdvisorUpgradeManual_01/Interaction/Cost/Default",),
                 LAST: perks[:3] + tuple(popup + part for part in ("Body/CardSlot/Card", "Header/Title",
                                                                  "Close/Default"))}
        texts = {"en-US": "Look around, then close the card when you are done.",
                 "de-DE": "Sieh dich in Ruhe um und schließ die Karte, wenn du fertig bist."}

        def faults(things, tutorial, window):
            box = [thing["rect"] for thing in things if f"/{tutorial}/Box" in thing["path"]
                   and thing["rect"][2] > 0 and thing["rect"][3] > 0]
            if not box:
                return [f"{tutorial} shows no text"]
            shown = {part: thing["rect"] for thing in things for part in calls[tutorial]
                     if thing["path"].endswith(part) and thing["rect"][2] > 0}
            found = [f"{part} is not shown" for part in calls[tutorial] if part not in shown]
            found += [f"the text at {mine} covers {part} at {rect}" for part, rect in shown.items() for mine in box
                      if driver.overlaps(rect, mine)]
            found += [f"the text at {mine} leaves the window" for mine in box
                      if not (driver.inside(mine[:2], [0, 0, *window])
                              and driver.inside((mine[0] + mine[2], mine[1] + mine[3]), [0, 0, *window]))]
            letters = [thing["letters"] for thing in things if thing["path"].endswith(f"{tutorial}/Box/Text")]
            found += driver.step_faults(things, tutorial, window)
            return found + ([f"the text's capitals are {min(letters)} px"] if min(letters) < 9 else [])

        for locale in ("en-US", "de-DE"):
            base = f"data_card_{locale}"
            with driver.Game("--size", "540x960", "--locale", locale, data=base) as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.onboard()
            for size in ("360x640", "540x960", "1080x1920"):
                window = [int(side) for side in size.split("x")]
                with self.subTest(locale=locale, size=size):
                    data = f"{base}_{size}"
                    shutil.rmtree(data, ignore_errors=True)
                    shutil.copytree(base, data)
                    with driver.Game("--scene", "Stage/TutorialsAdvisorManual", "--size", size, "--locale", locale,
                                     "--now", "2027-01-05T12:30:00Z", program="stage", data=data,
                                     allowed_errors=ALLOWED) as game:
                        lesson_up_to_the_upgrade_button(game)
                        game.do(f"screenshot upgrade_{locale}_{size}.png")
                        self.assertEqual(faults(game.dump(), "TutorialAdvisorUpgradeManual_01", window), [])
                        game.do("tap TutorialAdvisorUpgradeManual_01/Interaction/Cost", f"wait-for {LAST}/Box 20",
                                "wait 2", f"tap {CONFIRM}/Default", "wait-for PopupAdvisorInfo/Frame/Close 10",
                                "wait 1.5", f"screenshot card_{locale}_{size}.png")
                        things = game.dump()
                        self.assertEqual(faults(things, LAST, window), [])
                        self.assertEqual(game.text(f"{LAST}/Box/Text"), texts[locale])


if __name__ == "__main__":
    unittest.main()
