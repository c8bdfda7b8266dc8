"""A festival's welcome is spoken by its host: the lesson shows the host's portrait above its text, and no other face in
its box, on a middling window and on a small one."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LESSON = "TutorialFestival_00"


class FestivalWelcomeFace(driver.PlayTest):
    def test_the_host_is_the_only_face_of_the_welcome(self):
        for size in ("540x960", "360x640"):
            with self.subTest(size), driver.Game("--scene", "Stage/Festival/InFestival", "--now",
                                                 "2027-01-06T12:00:00Z", "--size", size, program="stage",
                                                 data=f"data_{size}") as game:
                game.do(f"wait-for {LESSON}/Box/Text 90", "wait 1.5", f"screenshot welcome_{size}.png")
                things = game.dump()
                self.assertTrue(game.text(f"{LESSON}/Box/Text").startswith("Welcome to "))
                self.assertTrue([thing for thing in things if thing["path"].endswith(f"{LESSON}/Portrait/Icon")])
                self.assertEqual([thing["path"] for thing in things if f"/{LESSON}/Box/" in thing["path"]
                                  and ("/Guide" in thing["path"] or thing["path"].endswith("/Bust"))], [])


if __name__ == "__main__":
    unittest.main()
