"""The lesson that points at the second city's tab, on the real program where its rule puts it, on a small, a middling
and a large phone, in both languages: its arrow, over a whole bob, leaves the investor who asks for the city in sight
beside it, the name on the investor's plate and what the investor says, which the lesson lifts over its shade. On the
city's card, the next step's ring round the button that opens the city leaves the investor who stands above the card
as bright as it is without a lesson."""

import itertools
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

LESSON = "TutorialLineageUnlock_00"
WINDOWS = ((360, 640), (540, 960), (1080, 1920))
LOCALES = ("de-DE", "en-US")
# The investor's plate and bubble, on the map's intro beside the lesson.
INVESTOR = ("Intro/VorskIntro/NameCard/Label", "Intro/VorskIntro/Bubble/Label")
# The next step, on the second city's card, and the investor's bubble above the card.
CARD_LESSON = "TutorialLineageUnlock_01"
CARD_INVESTOR = "WidgetLineageAvailableVorsk/Bubble/Label"


def brightest_in(picture, rect):
    """The brightest grey in the rectangle of a screenshot: about 255 on a white bubble, far less under a shade."""
    rows = driver.png_pixels(picture)[rect[1]:rect[1] + rect[3]]
    return max(min(pixel) for row in rows for pixel in row[rect[0]:rect[0] + rect[2]])


class SecondCityLesson(driver.PlayTest):
    def test_the_arrow_at_the_second_city_s_tab_leaves_the_investor_in_sight(self):
        for locale in LOCALES:
            data = f"data_{locale}"
            later = driver.play_up_to("Stage/LessonsSecondCity", data, locale)
            for window in WINDOWS:
                size = f"{window[0]}x{window[1]}"
                # Each window opens a copy of the save from before the lesson.
                copy = f"{data}_{size}"
                shutil.copytree(data, copy)
                with self.subTest(locale, window=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                                    data=copy) as game:
                    game.past_greetings()
                    someone = player.Player(game, locale, width=window[0], photograph=False)
                    someone.play_until(lambda: someone.showing(LESSON), minutes=10)
                    game.do(f"wait-for {LESSON}/Interaction/Arrow/Bob/Sprite 5", "wait 2.5",
                            f"screenshot {LESSON}_{locale}_{size}.png")
                    things = game.dump()
                    self.assertEqual(sorted(path for path in INVESTOR
                                            if any(thing["path"].endswith(path) and thing["text"] for thing in things)),
                                     sorted(INVESTOR))
                    # The lesson lifts the investor over its shade: the bubble is as white as it is without one.
                    bubble = next(thing["rect"] for thing in things if thing["path"].endswith(INVESTOR[1]))
                    self.assertGreater(brightest_in(f"{LESSON}_{locale}_{size}.png", bubble), 230,
                                       "the investor's bubble lies under the lesson's shade")
                    faults = set(driver.step_faults(things, LESSON, window))
                    for _ in range(8):
                        game.do("wait 0.08")
                        faults |= set(driver.step_faults(game.dump(), LESSON, window))
                    self.assertEqual(sorted(faults), [])
                    # The tab the arrow points at opens the city's card, and the step on it.
                    game.do("tap Tabs/Row/Tab01", f"wait-for {CARD_LESSON}/Interaction/Arrow 15",
                            f"wait-for {CARD_INVESTOR} 10", "wait 2.5", f"screenshot {CARD_LESSON}_{locale}_{size}.png")
                    bubble = next(thing["rect"] for thing in game.dump() if thing["path"].endswith(CARD_INVESTOR))
                    self.assertGreater(brightest_in(f"{CARD_LESSON}_{locale}_{size}.png", bubble), 230,
                                       "the investor above the city's card lies under the lesson's shade")


if __name__ == "__main__":
    unittest.main()
