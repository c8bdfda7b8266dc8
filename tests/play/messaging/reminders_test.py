"""Reminders are left with the phone when the game goes away, and wiped when it comes back."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PENDING = Path("data/notifications.json")


def pending():
    return [entry["identifier_name"] for entry in json.loads(PENDING.read_text(encoding="utf-8"))]


class Reminders(driver.PlayTest):
    def test_stored_on_pause_counted_and_cleared_on_return(self):
        with driver.Game() as game:
            game.do("wait-for HUD 60", "wait 2", "away 90000")
            # Back after a day: what fired is counted and the phone's list is empty again.
            self.assertEqual(pending(), [])
            self.assertRegex(game.log, r"Notifications: [1-9]\d* pending")
        # Quitting leaves a fresh schedule, first of all the one-day reminder of the lapsed player.
        self.assertIn("Main_PlayerLapsed_00", pending())


if __name__ == "__main__":
    unittest.main()
