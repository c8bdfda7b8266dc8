"""Confirming the quit question closes the game by itself, with a save and a clean exit."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

NOTICE = '"By playing you accept our terms of service and our privacy policy."'


class QuitPrompt(driver.PlayTest):
    def test_confirming_quits_the_game(self):
        with driver.Game() as game:
            game.do(f"wait-for {NOTICE} 10", f"wait-gone {NOTICE} 10")
            game.onboard()
            game.do("wait 3", "key Escape",
                    'wait-for "Leaving already?" 2', "wait 1", 'tap "Quit"', "wait 1")
            # The game ends on its own: the next command is never answered.
            game.process.stdin.write("wait 5\n")
            game.process.stdin.flush()
            self.assertEqual(game.process.stdout.readline(), "")
            self.assertEqual(game.process.wait(timeout=30), 0)


unittest.main()
