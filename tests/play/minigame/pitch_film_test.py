"""The film that the first pitch's lesson plays before the bidding: the pitch's own stage, the advisor who makes the
pitch at the top and one bar to a bidder over the bidder's face below, the player's own bar in the middle, tagged as the
player's in the language of play; one investor bows out and the player's bar wins. All of it lies in the picture that
the lesson shows, as wide as the window and 608 units tall, on a small phone and on a large one."""

import itertools
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# The film is 1080 units wide and 608 tall; the stage draws it in the middle of a window written for 1080x1920.
PICTURE = (1080, 608)
WORDS = {"en-US": ("You", "Out"), "de-DE": ("Du", "Raus")}


class PitchFilm(driver.PlayTest):
    def test_the_film_shows_a_pitch_that_the_player_wins_within_its_picture(self):
        for (width, height), locale in itertools.product(((360, 640), (1080, 1920)), WORDS):
            with self.subTest(locale, size=f"{width}x{height}"):
                with driver.Game("--size", f"{width}x{height}", "--locale", locale, "--scene", "Stage/PitchFilm",
                                 program="stage", data=f"data_{locale}_{width}") as game:
                    # Once the player's bar has won.
                    game.do("wait 2.4", f"screenshot film_{locale}_{width}.png")
                    film = {thing["path"].split("/Film/", 1)[1]: thing for thing in game.dump()
                            if "/Film/" in thing["path"] and thing["rect"][2] > 0}
                scale = width / PICTURE[0]
                top, bottom = (height - PICTURE[1] * scale) / 2, (height + PICTURE[1] * scale) / 2
                # A pixel of rounding at the picture's edges.
                self.assertEqual({path: thing["rect"] for path, thing in film.items()
                                  if thing["rect"][0] < -1 or thing["rect"][0] + thing["rect"][2] > width + 1
                                  or thing["rect"][1] < top - 1 or thing["rect"][1] + thing["rect"][3] > bottom + 1},
                                 {})
                # The stage's film stands alone, with no face chosen: the player's disc holds its plain figure.
                faces = sorted(path for path in film if path.endswith("/Face") or path.endswith("/Anyone"))
                self.assertEqual(faces, ["BarA/Disc/Face", "BarB/Disc/Face", "BarC/Disc/Face", "BarYou/Disc/Anyone",
                                         "Pitcher/Face"])
                you, out = WORDS[locale]
                self.assertEqual(film["BarYou/Disc/Tag/Label"]["text"], you)
                self.assertEqual(film["BarB/Out/Label"]["text"], out)
                self.assertIn("BarYou/Disc/Won", film)

if __name__ == "__main__":
    unittest.main()
