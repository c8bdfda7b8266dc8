"""No screen of the first hour shows a text key, a raw id or a lone number where words belong: the test player takes a
fresh save to the second city, reading every text that each look shows, in English and, through the first start, in
German. The first screen's support line names what it shows."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

RAW = [
    ("a text key", re.compile(r"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$")),
    ("a key in a text", re.compile(r"\b(LABEL|TITLE|DESCRIPTION|PHRASE|DISPLAY_NAME|TUTORIAL|TIMER)_[A-Z0-9_]+")),
    ("the player id's prefix", re.compile(r"playerid\.")),
    ("an id of the game's data", re.compile(
        r"\b(Advisor|Business|BusinessSlot|Lineage|Crate|Quest|Product|Tutorial|Vorsk|Avatar)(F\d\d_)?\d{2,}(_\d+)*\b")),
    ("a currency's id", re.compile(r"\bCurrency[A-Z][A-Za-z]+\b")),
    ("an unfilled format", re.compile(r"\{\d\}")),
]
# The one place where an id is shown, named: the player's, for a word with support.
NAMED_ID = re.compile(r"^(Player ID|Spieler-ID) [0-9a-f-]{36}$")
GUID = re.compile(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")


def faults(things):
    found = []
    for thing in things:
        text = thing["text"]
        if not text or NAMED_ID.match(text):
            continue
        for what, pattern in RAW + [("a raw id", GUID)]:
            if pattern.search(text):
                found.append(f"{what}: {text!r} at {thing['path']}")
    return found


class Reader(player.Player):
    """The test player, who also reads every text of each look."""

    def __init__(self, game, locale, test, width=540):
        super().__init__(game, locale, width=width, photograph=False)
        self.test = test

    def look(self):
        shown = super().look()
        self.test.assertEqual(faults(shown), [])
        return shown


class NoRawText(driver.PlayTest):
    def check_support_line(self, game, locale):
        game.do("wait 1", f"screenshot landing_{locale}.png")
        shown = game.dump()
        self.assertEqual(faults(shown), [])
        line = {thing["path"].rsplit("/", 1)[-1]: thing["text"] for thing in shown
                if "/ScreenLanding/" in thing["path"] and thing["path"].split("/")[-1] in ("Account", "Version",
                                                                                           "Manifest")}
        words = {"en-US": ("Player ID ", "Version ", "Content "), "de-DE": ("Spieler-ID ", "Version ", "Inhalte ")}
        for name, word in zip(("Account", "Version", "Manifest"), words[locale]):
            self.assertTrue(line.get(name, "").startswith(word), f"{name}: {line.get(name)!r}")

    def test_the_first_hour_in_english(self):
        with driver.Game("--size", "540x960") as game:
            self.check_support_line(game, "en-US")
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = Reader(game, "en-US", self)
            someone.play_until(lambda: (someone.rank() or 0) >= 3 and not someone.showing(*player.RANK_UP_VIEWS),
                               minutes=40)

    def test_the_first_start_in_german(self):
        with driver.Game("--size", "360x640", "--locale", "de-DE") as game:
            self.check_support_line(game, "de-DE")
            game.do(f'tap "{driver.CONSENT["de-DE"]}"')
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = Reader(game, "de-DE", self, width=360)
            someone.play_until(lambda: someone.showing("TutorialBusiness00Upgrade_01"), minutes=15)


unittest.main()
