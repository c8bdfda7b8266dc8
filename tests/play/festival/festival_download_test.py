"""A festival that is not on the device yet: its download fails while the device is offline, the festival screen says
so, and once the device is back the player's tap fetches it from the content server and the festival opens."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZE = ("--size", "540x960")


def shown(game, text):
    return any(thing["text"] == text for thing in game.dump())


class FestivalDownload(driver.PlayTest):
    def test_an_absent_festival_fails_offline_then_downloads_and_opens(self):
        # A player of rank 11 shortly before Hourglass Dunes begins, offline, so nothing of it comes yet.
        with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-21T12:00:00Z", *SIZE,
                         program="stage") as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "network off", "wait 20")

        # The download takes a moment longer than usual, so that the device can go offline while it runs.
        Path("data/settings.ini").write_text("[content]\ndelay = f07\ndelay_seconds = 2\n", encoding="utf-8")
        with driver.Game("--now", "2027-01-21T15:00:00Z", *SIZE) as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "network off", 'wait-for "Welcome back!" 20', "wait 1")
            game.past_greetings()
            game.do("screenshot offline.png", 'tap "Download"', "wait-for ScreenDLC/Frame 10", "wait 2")
            self.assertTrue(shown(game, "Connect to the internet to get this festival."))
            game.do("screenshot failed.png", "network on", "wait 2")
            self.assertTrue(shown(game, "Hourglass Dunes needs a quick download before the fun can start."))
            game.do("screenshot retry.png", "tap Card/Required/Download", 'wait-for "Enter" 30', "wait 4",
                    "screenshot downloaded.png", 'tap "Enter"', 'wait-for "Leave" 30', "wait 3",
                    "screenshot festival_world.png")


unittest.main()
