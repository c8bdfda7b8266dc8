"""A new player's first start, step by guided step: each step is photographed, its arrow stands at the thing it means
and its text keeps clear of it; and quitting at any step comes back to a game that the test player can go on with."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

STEP = re.compile(r"^wait-for (Tutorial\w+)/(\S+)")
# A step that asks the player to choose between two things rings both and points at neither.
CHOICES = ("TutorialIntro_03",)


def steps():
    """Each guided step of the first start: the commands up to it, its tutorial and what the player taps there."""
    for index, command in enumerate(driver.ONBOARDING):
        found = STEP.match(command)
        if found:
            yield index, found.group(1), found.group(2)


def goes_on_after_a_restart(data, done, minutes=8):
    """Starts again on the save that a quit left, and has the test player go on until `done(player)` holds with no
    guided step on screen."""
    with driver.Game("--size", "540x960", data=data) as game:
        someone = player.Player(game, photograph=False)
        someone.play_until(lambda: done(someone) and not someone.showing("Tutorials/"), minutes=minutes)


class FirstStart(driver.PlayTest):
    def check_step(self, game, tutorial, tapped):
        shown = game.dump()
        self.assertEqual(driver.step_faults(shown, tutorial), [])
        arrows = [thing["path"] for thing in shown if re.search(rf"/{tutorial}/Interaction\d*/Arrow/Bob/Sprite$",
                                                                thing["path"])]
        self.assertLessEqual(len(arrows), 1, f"{tutorial} points one way")
        if tapped.startswith("Interaction"):
            highlight = tapped.split("/")[0]
            self.assertEqual(any(path.endswith(f"{tutorial}/{highlight}/Arrow/Bob/Sprite") for path in arrows),
                             tutorial not in CHOICES, f"{tutorial} has an arrow unless it offers a choice")

    def test_each_step_is_shown_where_it_points(self):
        marks = {index: (tutorial, tapped) for index, tutorial, tapped in steps()}
        with driver.Game("--size", "540x960") as game:
            for index, command in enumerate(driver.ONBOARDING):
                game.do(command)
                if index in marks:
                    tutorial, tapped = marks[index]
                    game.do("wait 1.2", f"screenshot {tutorial}_{''.join(tapped.split('/')[:2])}.png")
                    self.check_step(game, tutorial, tapped)

    def test_the_faces_the_choice_and_the_crate_keep_clear_in_every_window(self):
        # The steps whose text lies over the faces to pick, the choice's title bar and the crate's picture, which have
        # little room, and the call to save up for the next lot, between the quest cards and the lot, looked at in
        # German and on a small and a large phone as well (the test above looks at English at 540x960).
        looked_at = ("TutorialAvatarSelection_00", "TutorialIntro_03", "TutorialQuest_03",
                     "TutorialBusiness00Upgrade_01")
        last = max(index for index, tutorial, _ in steps() if tutorial == looked_at[-1])
        for size, locale in (((540, 960), "de-DE"), ((360, 640), "en-US"), ((360, 640), "de-DE"),
                             ((1080, 1920), "en-US"), ((1080, 1920), "de-DE")):
            with self.subTest(size=size, locale=locale), \
                    driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                data=f"data_{size[0]}x{size[1]}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING[:last + 1]:
                    game.do(driver.moved(command, size))
                    found = STEP.match(command)
                    if found and found.group(1) in looked_at:
                        game.do("wait 1.2", f"screenshot {found.group(1)}_{size[0]}x{size[1]}_{locale}.png")
                        self.assertEqual(driver.step_faults(game.dump(), found.group(1), size), [])

    def test_the_rings_round_the_first_business_and_the_first_quest_fit_them_on_a_small_window(self):
        # A small window lays out the first business's card and the quest cards taller: the rings that lift them go
        # round them all the same.
        looked_at = ("TutorialIntro_04", "TutorialQuest_01", "TutorialQuest_02")
        last = max(index for index, tutorial, _ in steps() if tutorial == looked_at[-1])
        size = (360, 640)
        with driver.Game("--size", f"{size[0]}x{size[1]}", data="data_rings") as game:
            for command in driver.ONBOARDING[:last + 1]:
                game.do(driver.moved(command, size))
                found = STEP.match(command)
                if found and found.group(1) in looked_at:
                    game.do("wait 1.2", f"screenshot {found.group(1)}_rings.png")
                    self.assertEqual(driver.step_faults(game.dump(), found.group(1), size), [])

    def test_the_choice_rings_its_price_buttons_in_their_cards_after_quick_taps(self):
        # A player who taps through the lot's lesson at once meets the choice while its cards are still coming in: the
        # price buttons that the lesson lifts stay in the middle of their cards, on screen, once the cards are still.
        size = (540, 960)
        quick = max(index for index, command in enumerate(driver.ONBOARDING)
                    if command == "tap TutorialIntro_02/Box/Step00/Continue")
        with driver.Game("--size", f"{size[0]}x{size[1]}", data="data_quick_choice") as game:
            for command in driver.ONBOARDING[:quick + 1]:
                game.do(driver.moved(command, size))
            game.do("wait 0.7", "wait-for TutorialIntro_02/Box/Step01/Continue 5",
                    "tap TutorialIntro_02/Box/Step01/Continue", "wait 0.6", driver.moved("tap 270 600", size),
                    "wait 0.7", driver.moved("tap 270 600", size), "wait-for TutorialIntro_03/Interaction0/Ring 30",
                    "wait 3", "screenshot quick_choice.png")
            shown = game.dump()
        for option, ring in (("A", "Interaction0"), ("B", "Interaction1")):
            card = next(thing["rect"] for thing in shown if thing["path"].endswith(f"/Option{option}/Card"))
            circle = next(thing["rect"] for thing in shown if thing["path"].endswith(f"TutorialIntro_03/{ring}/Ring"))
            with self.subTest(option):
                self.assertAlmostEqual(driver.middle(circle)[0], driver.middle(card)[0], delta=4, msg=(circle, card))
                self.assertTrue(card[1] < circle[1] and circle[1] + circle[3] < card[1] + card[3], (circle, card))

    def test_no_ring_or_arrow_stands_over_the_choice_while_it_comes_in(self):
        # The tap on the lot's lesson, and on the second lot's, opens the choice of business, which fades in over the
        # map: from the tap until its cards are in, no lesson rings or points at anything, nor does a hint, where only
        # the screen's empty frame stands.
        pointing = re.compile(r"/(Tutorials/\w+/Interaction\d*/(Ring|Arrow/Bob/Sprite)"
                              r"|Hints/WidgetHint\w+/Prompt/Bob/Arrow)$")

        def watch(game, tap):
            game.do(tap)
            seen = []
            for _ in range(20):
                things = game.dump()
                seen += [(thing["path"].split("/Root/")[-1], thing["rect"]) for thing in things
                         if pointing.search(thing["path"]) and thing["rect"][2] > 0]
                if any(re.search(r"ScreenChooseBusiness/.*/Option[AB]/Card$", thing["path"]) for thing in things):
                    break
                game.do("wait 0.05")
            return seen

        first = driver.ONBOARDING.index("tap TutorialIntro_01/Interaction/Unlock")
        with driver.Game("--size", "540x960", data="data_choice_in") as game:
            game.do(*driver.ONBOARDING[:first])
            self.assertEqual(watch(game, driver.ONBOARDING[first]), [], "the first lot")
            game.do(*driver.ONBOARDING[first + 1:], f"wait-for {driver.FIRST_BUSINESS}/Card/Buy 60", "wait 4")
            for _ in range(10):
                if game.find("TutorialBusinessUnlock_00/Interaction/Ring") or \
                        game.ask(f"hold {driver.FIRST_BUSINESS}/Card/Buy 4") != "ok":
                    break
                game.do("wait 1")
            game.do("wait-for TutorialBusinessUnlock_00/Interaction/Ring 30", "wait 1.5")
            self.assertEqual(watch(game, f'tap "{driver.CHOOSE_BUSINESS["en-US"]}"'), [], "the second lot")

    def test_the_film_of_the_deal_fades_out_on_its_last_picture(self):
        pitch = list(driver.steps_of(Path(driver.__file__).parent / "first_pitch.steps"))
        won = pitch.index("wait-for TutorialMiniGame_02/Box/Step00/Continue 90")
        with driver.Game("--size", "540x960") as game:
            # Up to the tap that leaves the result, after which the film plays; the map comes as it fades out.
            game.do(*pitch[:won])
            for _ in range(150):
                game.do("wait 0.05")
                things = game.dump()
                frames = [thing["rect"] for thing in things if thing["path"].endswith("TutorialMiniGame_01/Video")]
                if frames and any("/Screens/ScreenMap/" in thing["path"] for thing in things):
                    break
            else:
                self.fail("the film was not seen fading out over the map")
            game.do("screenshot film_fading.png")
            x, y, w, h = frames[0]
            rows = driver.png_pixels("film_fading.png")
            light = [sum(rows[y + h * j // 12][x + w * i // 12]) / 3 for i in range(2, 11) for j in range(2, 11)]
            mean = sum(light) / len(light)
            spread = (sum((value - mean) ** 2 for value in light) / len(light)) ** 0.5
            # The film's last picture as the fade begins, not the bare frame round it (a spread of about 1).
            self.assertGreater(spread, 25, "an empty frame over the map")

    def test_the_back_key_leaves_a_lesson_be_and_closing_the_window_still_quits(self):
        # A lesson that waits for its button swallows the back key, as the phone's back does while it shows, and asks
        # nothing about quitting; the window's close quits all the same.
        intro = driver.ONBOARDING.index("wait-for TutorialIntro_00/Box/Step00/Continue 30")
        with driver.Game("--size", "540x960") as game:
            game.do(*driver.ONBOARDING[:intro + 1], "wait 1", "key Escape", "wait 1")
            self.assertTrue(game.find("TutorialIntro_00/Box/Step00/Continue/Default"))
            self.assertEqual([thing for thing in game.dump() if thing["text"] == "Leaving already?"], [])
            game.do("quit")
            # It ends by itself, before its input does.
            self.assertEqual(game.process.wait(timeout=30), 0)

    def test_quitting_at_any_step_resumes_to_a_game_that_goes_on(self):
        for index, tutorial, _ in steps():
            with self.subTest(tutorial=tutorial, step=index):
                data = f"data_{index:02}"
                with driver.Game("--size", "540x960", data=data) as game:
                    for command in driver.ONBOARDING[:index + 1]:
                        game.do(command)
                    game.do("wait 1")
                goes_on_after_a_restart(data, lambda someone: "TutorialBusiness00Upgrade_01" in someone.seen)


if __name__ == "__main__":
    unittest.main()
