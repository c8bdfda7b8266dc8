"""The lessons of the pitch's popup, the first time the map's pitch button is tapped, on a small, a middling and a large
window in both languages: the two texts leave the pitch, tonight's prizes and the time that they stand for in sight,
their buttons included; the film after them shows the player's bar with the face the player chose; and once that pitch
is played, the shade under the prize covers the whole popup, its title bar too."""

import itertools
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

POPUP = "Popups/PopupBiddingGame/Frame"
SCREEN = "ScreenBiddingGame"
PRIZE = "RewardPopup/Card"
# What the popup's two texts speak of: the pitch, and the prizes with the time left for them.
IN_SIGHT = ("Pitch", "Prizes/Prize00/Reward", "Prizes/Prize01/Reward", "Prizes/Prize02/Reward",
            "Prizes/Prize03/Reward", "Prizes/Timer")
# The film is 1080x608; the player's disc is 130 wide, its middle 130 right of the film's and 205 below it.
FILM = (1080, 608)
PLAYER_DISC = (670, 509, 130)


def rect_of(things, end):
    found = [thing["rect"] for thing in things if thing["path"].endswith(end) and thing["rect"][2] > 0]
    return found[0] if found else None


def warm_share(picture, rect):
    """The share of the pixels in `rect` that are clearly warmer than blue: skin and hair, not the disc's sky blue or a
    grey figure on it."""
    rows = driver.png_pixels(picture)[rect[1]:rect[1] + rect[3]]
    pixels = [pixel for row in rows for pixel in row[rect[0]:rect[0] + rect[2]]]
    return sum(1 for r, _, b in pixels if r > b + 40) / max(1, len(pixels))


class PitchLessons(driver.PlayTest):
    def test_the_popup_s_lessons_and_film_leave_what_they_speak_of_in_sight(self):
        for (width, height), locale in itertools.product(((360, 640), (540, 960), (1080, 1920)), ("de-DE", "en-US")):
            size = f"{width}x{height}"
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/PitchLessons", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialMiniGameButton_00/Interaction/Bidding/Default 60", "wait 2",
                        "tap TutorialMiniGameButton_00/Interaction/Bidding/Default")
                for step in ("TutorialPopupMiniGame_00", "TutorialPopupMiniGame_01"):
                    button = f"{step}/Box/Step00/Continue/Default"
                    game.do(f"wait-for {button} 15", "wait 2", f"screenshot {step}_{locale}_{size}.png")
                    things = game.dump()
                    lesson = [rect_of(things, f"{step}/Box"), rect_of(things, button)]
                    self.assertEqual({end: rect for end in IN_SIGHT if (rect := rect_of(things, f"{POPUP}/Body/{end}"))
                                      and any(driver.overlaps(rect, part) for part in lesson)}, {},
                                     f"{step} at {lesson}")
                    game.do(f"tap {button}")
                picture = "TutorialPopupMiniGame_02/Video/Picture"
                game.do(f"wait-for {picture} 15", "wait 3", f"screenshot film_{locale}_{size}.png")
                x, y, shown_width, _ = rect_of(game.dump(), picture)
                scale = shown_width / FILM[0]
                half = PLAYER_DISC[2] * scale * 0.35
                disc = [round(x + PLAYER_DISC[0] * scale - half), round(y + PLAYER_DISC[1] * scale - half),
                        round(2 * half), round(2 * half)]
                self.assertGreater(warm_share(f"film_{locale}_{size}.png", disc), 0.2,
                                   f"the player's bar shows no face at {disc}")
                # The pitch itself, lost by not tapping, to its prize.
                centre = driver.moved("tap 270 480", (width, height))
                game.do(f"wait-for {SCREEN}/Frame 60", "wait 1")
                for _ in range(40):
                    if game.find("Countdown/Label"):
                        break
                    game.do(centre, "wait 0.7")
                game.do("wait-gone Countdown/Label 5", "wait-for TimesUp/Label 15", "wait 2.5",
                        "wait-for Left/Bubble/Label 5", "wait 1", centre, "wait 0.3", centre,
                        f"wait-gone {SCREEN}/Frame 5", f"wait-for {PRIZE}/Claim 10", "wait 1",
                        f"screenshot prize_{locale}_{size}.png")
                things = game.dump()
                frame, shade = rect_of(things, POPUP), rect_of(things, "RewardPopup/Dim")
                # A pixel of rounding at each edge.
                self.assertTrue(shade and all(abs(a - b) <= 1 for a, b in zip(frame, shade)),
                                f"the shade {shade} on the popup {frame}")


if __name__ == "__main__":
    unittest.main()
