"""A lesson that leaves the map free to use steps aside for a popup that the player opens while it shows: the quest's
popup shows whole, with nothing of the lesson over it, and once it is closed the lesson is back, its ring again round
the buy button that it points at, which still buys; on every size of window the ring goes round the whole button. A
lesson of text alone does the same: the shop's last one, over a crate's popup opened from the shop."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

LESSON = "TutorialBusinessUpgradeFast_00"
# The picture of a guided step's arrow, and that of a hint's.
ARROW = re.compile(r"(/Interaction\d*/Arrow/Bob/Sprite|/Hints/WidgetHint\w*/Prompt/Bob/Arrow)$")
RING = f"{LESSON}/Interaction/Ring"
QUEST = "QuestHUD/Grid/Quest00/Description"


def of(lesson, things):
    return [thing["path"] for thing in things if f"/{lesson}/" in f"/{thing['path']}/"]


def of_lesson(things):
    return of(LESSON, things)


def buy_button(things):
    """The buy button of the first business's card, which the lesson points at."""
    found = [thing["rect"] for thing in things
             if f"{driver.FIRST_BUSINESS}/Card/Buy/Default" in f"{thing['path']}/"]
    assert found, "the first business shows no buy button"
    return found[0]


class LessonUnderPopup(driver.PlayTest):
    def test_a_popup_opened_over_the_lesson_shows_whole_and_the_lesson_comes_back(self):
        for width, height in ((540, 960), (360, 640), (1080, 1920)):
            with self.subTest(window=f"{width}x{height}"), \
                    driver.Game("--size", f"{width}x{height}", data=f"data_{width}") as game:
                game.do(*(driver.moved(command, (width, height)) for command in driver.ONBOARDING))
                someone = player.Player(game, width=width, photograph=False)
                someone.play_until(lambda: someone.showing(LESSON), minutes=20)
                game.do(f"wait-for {RING} 5", "wait 1.5", f"screenshot lesson_{width}.png")
                things = game.dump()
                self.assertTrue(driver.inside(driver.middle(buy_button(things)), game.find(RING)[0]["rect"]))
                # The ring goes round the whole button, its caption over its price, rather than through it.
                button, ring = buy_button(things), game.find(RING)[0]["rect"]
                self.assertEqual(driver.union([button, ring]), ring, f"the ring at {ring} cuts the button at {button}")

                game.do(f"tap {QUEST}", "wait 2")
                popups = game.popups()
                self.assertTrue(popups, "the quest opens no popup")
                game.do(f"screenshot over_lesson_{width}.png")
                self.assertEqual(of_lesson(game.dump()), [], f"the lesson stands over {popups[-1]}")

                # The back key closes the popup, not the hidden lesson.
                game.do("key Escape", f"wait-gone {popups[-1]}/Frame 5", f"wait-for {RING} 5", "wait 1.5",
                        f"screenshot lesson_back_{width}.png")
                things = game.dump()
                self.assertTrue(driver.inside(driver.middle(buy_button(things)), game.find(RING)[0]["rect"]),
                                "the ring is not back round the buy button")
                level = game.text(f"{driver.FIRST_BUSINESS}/Card/Milestone/Level")
                game.do(f"tap {driver.FIRST_BUSINESS}/Card/Buy/Default", "wait 1")
                self.assertNotEqual(game.text(f"{driver.FIRST_BUSINESS}/Card/Milestone/Level"), level,
                                    "the buy button buys no level")

    def test_a_text_lesson_steps_aside_for_a_popup_and_comes_back_once(self):
        shop = Path(__file__).resolve().parents[1] / "tutorials_shop" / "shop.play"
        steps = [line for line in shop.read_text(encoding="utf-8").splitlines()
                 if line and not line.startswith(("#", "screenshot"))]
        # Up to the shop again after the free crate, under the lesson that stays until the shop is closed.
        steps = steps[:steps.index('wait-for "Crates" 20') + 1]
        lesson = "TutorialShop_03"
        for width, height in ((540, 960), (360, 640)):
            with self.subTest(window=f"{width}x{height}"), \
                    driver.Game("--scene", "Stage/TutorialsShop", "--size", f"{width}x{height}", program="stage",
                                data=f"data_shop_{width}") as game:
                game.do(*steps, f"wait-for {lesson}/Box/Text 5", "wait 2")
                text = game.text(f"{lesson}/Box/Text")
                game.do("tap WidgetShopCrates/Cards/Card01", "wait 2", f"screenshot text_over_{width}.png")
                popups = game.popups()
                self.assertTrue(popups, "the crate opens no popup")
                self.assertEqual([thing["path"] for thing in game.dump() if f"/{lesson}/" in thing["path"]], [],
                                 f"the lesson stands over {popups[-1]}")
                # The back key closes the popup, and the lesson is back as it was.
                game.do("key Escape", f"wait-gone {popups[-1]}/Frame 5", f"wait-for {lesson}/Box/Text 5", "wait 1",
                        f"screenshot text_back_{width}.png")
                self.assertEqual(game.text(f"{lesson}/Box/Text"), text)
                self.assertEqual(game.popups(), [])
                # It still ends as it would have: when the shop closes.
                game.do("tap ScreenShop/Frame/SafeArea/Header/Close", f"wait-gone {lesson} 10")

    def test_the_quests_way_there_points_no_second_arrow_beside_the_lesson(self):
        """The quest's "Go there" under a lesson that has stepped aside: the lesson comes back with its arrow, and no
        hint's arrow stands beside it."""
        with driver.Game("--size", "360x640", data="data_way_there") as game:
            game.do(*(driver.moved(command, (360, 640)) for command in driver.ONBOARDING))
            someone = player.Player(game, width=360, photograph=False)
            someone.play_until(lambda: someone.showing(LESSON), minutes=20)
            game.do(f"wait-for {RING} 5", "wait 1.5", f"tap {QUEST}", "wait-for Quest/InProgress/Hint 5", "wait 1",
                    "tap Quest/InProgress/Hint", "wait-gone Quest/InProgress/Hint 5",
                    f"wait-for {RING} 5", "wait 1.5", "screenshot way_there.png")
            shown = [thing["path"] for thing in game.dump() if ARROW.search(thing["path"]) and thing["rect"][2] > 0]
            self.assertEqual(len(shown), 1, shown)
            self.assertIn(f"/{LESSON}/", shown[0])

    def test_the_quest_lesson_steps_aside_for_the_popup_of_the_quest_that_it_lifts(self):
        """The first quest lesson lifts the quest's entry over its backdrop; a tap on the entry, rather than on
        Continue, opens the quest's popup whole, with nothing of the lesson over it, and closing the popup brings the
        lesson back on the entry, whose Continue still ends it."""
        lesson = "TutorialQuest_01"
        steps = driver.ONBOARDING[:driver.ONBOARDING.index(f"tap {lesson}/Box/Step00/Continue")]
        for width, height in ((1080, 1920), (360, 640)):
            with self.subTest(window=f"{width}x{height}"), \
                    driver.Game("--size", f"{width}x{height}", data=f"data_quest_{width}") as game:
                game.do(*(driver.moved(command, (width, height)) for command in steps), "wait 1",
                        f"tap {lesson}/Interaction/Quest00/Description", "wait 2",
                        f"screenshot quest_popup_{width}.png")
                popups = game.popups()
                self.assertTrue(popups, "the quest opens no popup")
                self.assertEqual(of(lesson, game.dump()), [], f"the lesson stands over {popups[-1]}")
                game.do("key Escape", f"wait-gone {popups[-1]}/Frame 5", f"wait-for {lesson}/Box/Step00/Continue 5",
                        "wait 1.5", f"screenshot quest_lesson_back_{width}.png",
                        f"tap {lesson}/Box/Step00/Continue", f"wait-gone {lesson} 5")


unittest.main()
