"""The game saves after 30 s of play, when it goes to the background, and when it is closed."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SAVE = Path("data/VorskZuvoSave.sav")


def written():
    return SAVE.stat().st_mtime_ns if SAVE.exists() else None


class Saving(driver.PlayTest):
    def test_play_the_background_and_closing_each_save(self):
        with driver.Game() as game:
            game.do("wait 12")
            self.assertIsNotNone(written(), "the loading scene saves before the main scene")
            self.assertRegex(game.log, r"(?m)^--- Game Is Now Playable ---")

            before = written()
            game.do("wait 5")
            self.assertEqual(written(), before, "nothing is saved before 30 s have passed")
            game.do("wait 30")
            after_play = written()
            self.assertNotEqual(after_play, before, "30 s of play save")

            game.do("away 10")
            after_away = written()
            self.assertNotEqual(after_away, after_play, "going to the background saves")
        self.assertNotEqual(written(), after_away, "closing saves")


unittest.main()
