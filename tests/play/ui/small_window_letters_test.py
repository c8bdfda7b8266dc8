"""On a small phone's window and on a middling one, in German and in English, the texts that a new player reads in the
first ranks keep capitals at least 9 pixels tall once they have settled: every tip of the strip on the map, the progress
and objective of a quest in the popup of its reward, the advisor popup's rarity, count of cards and call over the next
level, and a long name on its card, a business's long name on its card on the map and its buy button with the three
prices of its next level, every amount of the purchase toggle, and the badges, rarity and count of cards of the
advisor's card that a lesson shows beside its text, drawn smaller than the popup's."""

import itertools
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

READABLE = 9
# A small window, where texts are drawn larger, and the one that the game is written for, where they keep their size.
SIZES = ("360x640", "540x960")
LOCALES = ("de-DE", "en-US")


def accept_consent(game, locale):
    if locale in driver.CONSENT:
        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')


def small(things, ends):
    """The texts of `things` whose path ends in one of `ends` and whose capitals are below readable."""
    return [(thing["text"], round(thing["letters"], 1)) for thing in things
            if thing["text"] and thing["path"].endswith(ends) and thing["letters"] < READABLE]


class SmallWindowLetters(driver.PlayTest):
    def test_every_tip_of_the_strip_keeps_its_size(self):
        for locale, size in itertools.product(LOCALES, SIZES):
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/RankFourBidding", "--size", size, "--locale", locale, program="stage",
                    data=f"data_tips_{locale}_{size}") as game:
                accept_consent(game, locale)
                game.do("wait-for HintBanner/Card/Tip 60", "wait 1")
                tips = {}
                for turn in range(8):
                    tip = game.text("HintBanner/Card/Tip")
                    tips[tip] = min(thing["letters"] for thing in game.find("HintBanner/Card/Tip"))
                    if turn == 0:
                        game.do(f"screenshot tips_{locale}_{size}.png")
                    game.do(f'wait-gone "{tip}" 10', "wait 1")
                self.assertEqual(len(tips), 8, "every tip came round")
                self.assertEqual({tip: size for tip, size in tips.items() if size < READABLE}, {})

    def test_a_quest_s_progress_and_objective_in_its_popup_keep_their_size(self):
        for locale in LOCALES:
            data = f"data_quests_{locale}"
            later = driver.play_up_to("Stage/QuestCards", data, locale)
            for size in SIZES:
                with self.subTest(locale, size=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                                  data=data) as game:
                    game.do("wait-for HUD 60", "wait 2")
                    game.past_greetings()
                    game.close_popups()
                    quests = [thing["path"].split("/QuestHUD/")[1] for thing in game.dump()
                              if thing["path"].endswith("/Description") and "QuestHUD/Grid/" in thing["path"]]
                    self.assertEqual(len(quests), 3)
                    for number, quest in enumerate(quests):
                        # Some quests show their crate, others what it pays: each popup has the quest's row.
                        game.do(f"tap {quest}", "wait-for Quest/Row/Progress/Label 10", "wait 1.5",
                                f"screenshot quest_{locale}_{size}_{number}.png")
                        shown = game.dump()
                        ends = ("/Quest/Row/Progress/Label", "/Quest/Row/Description")
                        self.assertEqual(len([thing for thing in shown if thing["path"].endswith(ends)]), 2, quest)
                        self.assertEqual(small(shown, ends), [], quest)
                        game.close_popups()

    def test_the_advisor_popup_s_rarity_count_and_next_level_keep_their_size(self):
        for locale in LOCALES:
            data = f"data_advisor_{locale}"
            with driver.Game("--size", "540x960", "--locale", locale, data=data) as game:
                accept_consent(game, locale)
                game.onboard()
            for size in SIZES:
                # Each window opens a copy of the save at the lesson's start.
                copy = f"{data}_{size}"
                shutil.copytree(data, copy)
                with self.subTest(locale, size=size), driver.Game(
                        "--scene", "Stage/TutorialsAdvisorManual", "--size", size, "--locale", locale,
                        "--now", "2027-01-05T12:30:00Z", program="stage", data=copy,
                        allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                    game.do("wait-for TutorialAdvisorUpgradeManual_00/Interaction/Info 60", "wait 1.5",
                            "tap TutorialAdvisorUpgradeManual_00/Interaction/Info/Default",
                            "wait-for TutorialAdvisorUpgradeManual_01/Interaction/Cost 20", "wait 1.5",
                            f"screenshot advisor_{locale}_{size}.png")
                    shown = [thing for thing in game.dump() if "/PopupAdvisorInfo/Frame/" in thing["path"]]
                    ends = ("CardSlot/Card/Rarity", "Card/Unlocked/Progress/Label", "NextLevel/Arrow/Label")
                    self.assertEqual(len([thing for thing in shown if thing["path"].endswith(ends)]), 3)
                    self.assertEqual(small(shown, ends), [])

    def test_a_business_card_s_long_name_and_its_buy_button_with_three_prices_keep_their_size(self):
        # A business above a city's first is priced in three currencies, the levels of the business below among them;
        # by rank 3 the first city has a business with one of its longest German names.
        cases = (("ThirdBusiness", "/WidgetBusinessMapOdd/Card/Buy/",
                  ("/Content/Row/Label", "/Cost/Business/Label", "/Cost/Lineage/Label", "/Cost/Soft/Label"), 4),
                 ("MapRank3", "/Panels/WidgetBusinessMap", ("/Card/Name",), 3))
        for (scene, card, ends, count), locale, size in itertools.product(cases, LOCALES, SIZES):
            with self.subTest(scene, locale=locale, size=size), driver.Game(
                    "--scene", f"Stage/{scene}", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{scene}_{locale}_{size}") as game:
                accept_consent(game, locale)
                game.do("wait-for HUDBottom 40", "wait 6", f"screenshot {scene}_{locale}_{size}.png")
                shown = [thing for thing in game.dump() if card in thing["path"]]
                self.assertEqual(len([thing for thing in shown if thing["text"] and thing["path"].endswith(ends)]),
                                 count)
                self.assertEqual(small(shown, ends), [])

    def test_every_amount_of_the_purchase_toggle_keeps_its_size(self):
        # The toggle's lessons lift it, and the lesson of the second city's tab lifts it with the tabs beside it: each
        # of its four amounts reads as large as the rest of the bar, the longest German ones too.
        toggle = "WidgetLineageTabBar05/Toggle/Content/Row/Label"
        words = {"de-DE": ("Einsammeln", "1 kaufen"), "en-US": ("Collect", "Buy 1")}
        lessons = [f"TutorialPurchaseToggleButton_0{step}" for step in range(4)]
        for locale, size in itertools.product(LOCALES, SIZES):
            data = f"data_toggle_{locale}_{size}"
            how = ("--scene", "Stage/TutorialsPurchaseToggle", "--size", size, "--locale", locale)
            with self.subTest(locale, size=size):
                with driver.Game(*how, program="stage", data=data) as game:
                    accept_consent(game, locale)
                    game.do("wait 8")
                collect, buy = words[locale]
                with driver.Game(*how, "--now", "2027-01-05T13:00:00Z", program="stage", data=data) as game:
                    game.do(f'wait-for "{collect}" 30', "wait 2", f'tap "{collect}"', f'wait-for "{buy}" 30', "wait 2",
                            f'tap "{buy}"', f"wait-for {lessons[0]}/Interaction/Ring 10", "wait 1.5",
                            f"tap {lessons[0]}/Interaction/Toggle",
                            *(command for lesson in lessons[1:] for command in (
                                f"wait-for {lesson}/Box/Step00/Continue 10", "wait 1.5",
                                f"tap {lesson}/Box/Step00/Continue")),
                            f"wait-gone {lessons[-1]} 5", "wait 1")
                    amounts = {}
                    for turn in range(4):
                        shown = [thing for thing in game.dump() if thing["path"].endswith(toggle)]
                        self.assertEqual(len(shown), 1)
                        amounts[shown[0]["text"]] = round(shown[0]["letters"], 1)
                        game.do(f"screenshot toggle_{locale}_{size}_{turn}.png", "tap WidgetLineageTabBar05/Toggle",
                                "wait 0.6")
                    self.assertEqual(len(amounts), 4, amounts)
                    self.assertEqual({text: letters for text, letters in amounts.items() if letters < READABLE}, {})

    def test_a_long_name_on_the_advisor_popup_s_card_keeps_its_size(self):
        for locale, size in itertools.product(LOCALES, SIZES):
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/AdvisorLongName", "--size", size, "--locale", locale, program="stage",
                    data=f"data_long_name_{locale}_{size}", allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                accept_consent(game, locale)
                game.do("wait-for PopupAdvisorInfo/Frame/Body/CardSlot/Card/Name 60", "wait 1.5",
                        f"screenshot long_name_{locale}_{size}.png")
                shown = [thing for thing in game.dump() if "/PopupAdvisorInfo/Frame/" in thing["path"]]
                ends = ("CardSlot/Card/Name",)
                self.assertEqual([thing["text"] for thing in shown if thing["path"].endswith(ends)],
                                 ["Tilda Escapemont"])
                self.assertEqual(small(shown, ends), [])

    def test_the_badges_rarity_and_count_of_a_lesson_s_advisor_card_keep_their_size(self):
        # The lesson of a rare advisor shows the advisor's card at two thirds of its size beside the step's text, and
        # on a small window at its full size: its badges, rarity and count of cards read as the popup's do.
        card = "TutorialAdvisorRare_00/Advisor"
        for locale, size in itertools.product(LOCALES, SIZES):
            window = tuple(int(side) for side in size.split("x"))
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/TutorialsAdvisorRare", "--size", size, "--locale", locale, program="stage",
                    data=f"data_rare_{locale}_{size}", allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                accept_consent(game, locale)
                choose = driver.CHOOSE_BUSINESS[locale]
                game.do(f'wait-for "{choose}" 60', "wait 4", f'tap "{choose}"', "wait-for ScreenChooseBusiness 10",
                        *(driver.moved(command, window) for command in ("wait 2", "tap 270 60", "wait 2",
                                                                        "tap 270 60")),
                        "wait 2", "tap OptionA/Card/Cost", f"wait-for {card}/Rarity 60", "wait 2",
                        f"screenshot rare_{locale}_{size}.png")
                shown = [thing for thing in game.dump() if f"/{card}/" in thing["path"]]
                ends = ("/Level/Label", "/New/Label", "/CanUpgrade/Label", "/Rarity", "/Unlocked/Progress/Label")
                self.assertEqual(sorted(thing["path"].split(f"/{card}")[1] for thing in shown
                                        if thing["path"].endswith(ends) and thing["text"]), sorted(ends))
                self.assertEqual(small(shown, ends), [])


if __name__ == "__main__":
    unittest.main()
