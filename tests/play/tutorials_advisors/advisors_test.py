"""The lessons of the advisors and of the second city: from the advisors button to the upgraded card, pointed at from
whichever side of it has room, the first rare advisor beside the business it boosts, and from the tab of the second
city to its unlock button."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "Interaction/WidgetAdvisorCollection"
# Not of these views: the quest portraits' material is not drawn yet.
ALLOWED = [r"MAT_AdvisorQuest"]


class AdvisorLessons(driver.PlayTest):
    def test_the_collection_leads_to_an_upgrade(self):
        with driver.Game("--scene", "Stage/TutorialsAdvisors", "--size", "540x960", program="stage",
                         allowed_errors=ALLOWED) as game:
            game.do("wait-for TutorialAdvisorCollection_00/Interaction/Advisors 60", "wait 1",
                    "screenshot collection_00.png", "tap TutorialAdvisorCollection_00/Interaction/Advisors")
            # The collection is sorted by rarity, and the card of the advisor is lifted over the backdrop.
            game.do(f"wait-for TutorialAdvisorCollection_01/{CARD} 20", "wait 1.5", "screenshot collection_01.png")
            self.assertEqual(game.text("Sort/Content/Row/Label"), "Rarity")
            game.do(f"tap TutorialAdvisorCollection_01/{CARD}")
            game.do("wait-for TutorialAdvisorCollection_02/Box/Text 20", "wait 1.5", "screenshot collection_02.png")
            power_before = game.text("Perks/Current/Power")
            game.do("tap Upgrade/Cost", "wait-gone TutorialAdvisorCollection_02 5", "wait 2",
                    "screenshot collection_after.png", "tap Reveal/Confirm", "wait 2")
            self.assertNotEqual(game.text("Perks/Current/Power"), power_before)
            # The lesson is over: closing and reopening brings no step back.
            game.do("tap Close", "wait 1", "key Escape", "wait 3")
            self.assertFalse(game.find("TutorialAdvisorCollection_00/Box/Text"))

    def test_the_arrow_at_the_advisors_button_leaves_the_buttons_beside_it_in_sight(self):
        # The arrow points at the button from beside it, over the next button of the bar, which fades out of its way:
        # all through its bob, the names, pictures and locks of the other buttons that show stay clear of it.
        name = "TutorialAdvisorCollection_00"
        for locale in ("en-US", "de-DE"):
            for window in ((360, 640), (540, 960), (1080, 1920)):
                size = f"{window[0]}x{window[1]}"
                with self.subTest(locale=locale, size=size), \
                        driver.Game("--scene", "Stage/TutorialsAdvisors", "--size", size, "--locale", locale,
                                    program="stage", data=f"data_tab_{locale}_{window[0]}",
                                    allowed_errors=ALLOWED) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.do(f"wait-for {name}/Interaction/Advisors 60", "wait 1.5",
                            f"screenshot advisors_button_{locale}_{window[0]}.png")
                    faults = set()
                    for _ in range(8):
                        faults |= set(driver.step_faults(game.dump(), name, window))
                        game.do("wait 0.08")
                    self.assertEqual(sorted(faults), [])

    def test_the_arrow_at_an_advisor_at_the_end_of_its_row_comes_up_from_under_it(self):
        # With two businesses open, their advisors come before the rare one in the collection, which ends the first
        # row: the arrow stands under its card, clear of the cards beside it, on a small and a large window too.
        for locale, size in (("en-US", "540x960"), ("de-DE", "360x640"), ("de-DE", "1080x1920")):
            window = tuple(int(side) for side in size.split("x"))
            data = f"data_{locale}_{window[0]}"
            with self.subTest(locale=locale, size=size):
                with driver.Game("--size", "540x960", "--locale", locale, data=data) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.onboard()
                    driver.open_second_business(game, locale)
                with driver.Game("--scene", "Stage/TutorialsAdvisors", "--size", size, "--locale", locale, "--now",
                                 "2027-01-05T12:30:00Z", program="stage", data=data, allowed_errors=ALLOWED) as game:
                    game.do("wait-for TutorialAdvisorCollection_00/Interaction/Advisors 60", "wait 1",
                            "tap TutorialAdvisorCollection_00/Interaction/Advisors",
                            f"wait-for TutorialAdvisorCollection_01/{CARD} 20", "wait 1.5",
                            f"screenshot row_end_{locale}_{window[0]}.png")
                    for _ in range(4):
                        things = game.dump()
                        self.assertEqual(driver.step_faults(things, "TutorialAdvisorCollection_01", window), [])
                        arrow = [thing["rect"] for thing in things
                                 if thing["path"].endswith("TutorialAdvisorCollection_01/Interaction/Arrow/Bob/Sprite")]
                        card = [thing["rect"] for thing in things
                                if thing["path"].endswith(f"TutorialAdvisorCollection_01/{CARD}")]
                        self.assertTrue(arrow and card, "the arrow and the advisor's card are shown")
                        self.assertGreaterEqual(arrow[0][1], card[0][1] + card[0][3],
                                                f"the arrow at {arrow[0]} under {card[0]}")
                        game.do("wait 0.1")

    def test_the_call_to_upgrade_leaves_the_perks_and_the_button_in_sight(self):
        # Over the advisor's card the call to upgrade stands above the popup where the window has room, and beside the
        # card on a small one, where the popup takes the window from top to foot: the perk now and at the next level,
        # with their figures, and the button that it points at stay in sight, and so does what the step keeps clear.
        popup = "PopupAdvisorInfo/Frame/Body/"
        parts = tuple(f"{popup}Perks/{row}/{part}" for row in ("Current", "NextLevel/Next")
                      for part in ("Name", "Description", "Power")) + (f"{popup}Upgrade/Cost/Default",)
        for locale, size in (("de-DE", "360x640"), ("en-US", "360x640"), ("de-DE", "1080x1920")):
            window = tuple(int(side) for side in size.split("x"))
            with self.subTest(locale=locale, size=size), \
                    driver.Game("--scene", "Stage/TutorialsAdvisors", "--size", size, "--locale", locale,
                                program="stage", data=f"data_call_{locale}_{window[0]}",
                                allowed_errors=ALLOWED) as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialAdvisorCollection_00/Interaction/Advisors 60", "wait 1",
                        "tap TutorialAdvisorCollection_00/Interaction/Advisors",
                        f"wait-for TutorialAdvisorCollection_01/{CARD} 20", "wait 1.5",
                        f"tap TutorialAdvisorCollection_01/{CARD}",
                        "wait-for TutorialAdvisorCollection_02/Box/Text 20", "wait 1.5",
                        f"screenshot call_{locale}_{window[0]}.png")
                for _ in range(6):
                    things = game.dump()
                    box = [thing["rect"] for thing in things if "/TutorialAdvisorCollection_02/Box" in thing["path"]
                           and thing["rect"][2] > 0 and thing["rect"][3] > 0]
                    shown = {part: thing["rect"] for thing in things for part in parts
                             if thing["path"].endswith(part) and thing["rect"][2] > 0}
                    self.assertEqual(set(shown), set(parts))
                    self.assertTrue(box, "the step's text shows")
                    self.assertEqual([(part, rect) for part, rect in shown.items()
                                      if any(driver.overlaps(rect, mine) for mine in box)], [])
                    self.assertEqual(driver.step_faults(things, "TutorialAdvisorCollection_02", window), [])
                    arrows = [thing["path"] for thing in things if thing["rect"][2] > 0 and (
                        thing["path"].endswith("/Arrow/Bob/Sprite") or "/Hints/WidgetHint" in thing["path"]
                        and thing["path"].endswith("/Bob/Arrow"))]
                    self.assertEqual(len(arrows), 1, arrows)
                    letters = [thing["letters"] for thing in things
                               if thing["path"].endswith("TutorialAdvisorCollection_02/Box/Text")]
                    self.assertGreaterEqual(min(letters), 9)
                    game.do("wait 0.08")

    def test_a_rare_advisor_shows_what_its_business_made_before_and_makes_now(self):
        # The rare card comes with the crates; its lesson waits for the first business, which the player then builds.
        with driver.Game("--scene", "Stage/TutorialsAdvisorRare", "--size", "540x960", program="stage",
                         allowed_errors=ALLOWED) as game:
            choose = driver.CHOOSE_BUSINESS["en-US"]
            game.do(f'wait-for "{choose}" 60', "wait 4", f'tap "{choose}"', "wait-for ScreenChooseBusiness 10",
                    "wait 2", "tap 270 60", "wait 2", "tap 270 60", "wait 2", "tap OptionA/Card/Cost")
            game.do("wait-for TutorialAdvisorRare_00/Box/Text 60", "wait 1.5", "screenshot rare_00.png")
            self.assertEqual(game.text("TutorialAdvisorRare_00/Advisor/Name"), "Penny Uptick")
            before = float(game.text("TutorialAdvisorRare_00/Output/Before/Amount"))
            after = float(game.text("TutorialAdvisorRare_00/Output/After/Amount"))
            # The business's own panel, lifted beside the card, makes what the lesson calls "now".
            panel = "TutorialAdvisorRare_00/Interaction/WidgetBusinessMapEven/Card"
            self.assertEqual(game.text(f"{panel}/Maturation/Amount"),
                             game.text("TutorialAdvisorRare_00/Output/After/Amount"))
            self.assertGreater(after, before)
            game.do("tap TutorialAdvisorRare_00/Box/Step00/Continue", "wait-gone TutorialAdvisorRare_00 5")

    def test_the_second_city_from_its_tab_to_its_unlock_button(self):
        with driver.Game("--scene", "Stage/TutorialsLineage", "--size", "540x960", program="stage") as game:
            tab = "TutorialLineageUnlock_00/Interaction/WidgetLineageTabBar05/Tabs/Row/Tab01"
            game.do(f"wait-for {tab} 60", "wait 1", "screenshot lineage_00.png", f"tap {tab}")
            game.do("wait-for TutorialLineageUnlock_01/Interaction/Unlock 20", "wait 1.5", "screenshot lineage_01.png",
                    "tap TutorialLineageUnlock_01/Interaction/Unlock/Default", "wait-gone TutorialLineageUnlock_01 10")

    def test_no_lesson_for_the_second_city_before_its_rank(self):
        # Paid what opening it takes a rank early, the player is not pointed at a button that cannot open it yet.
        with driver.Game("--scene", "Stage/TutorialsLineageEarly", "--size", "540x960", program="stage") as game:
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab01 60", "wait 8", "screenshot lineage_early.png")
            self.assertFalse(game.find("TutorialLineageUnlock_00/Box/Text"))
            self.assertFalse(game.find("TutorialLineageUnlock_01/Box/Text"))


unittest.main()
