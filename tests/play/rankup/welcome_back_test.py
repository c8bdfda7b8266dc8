"""Back after eight hours away: the welcome-back popup tells the time and the trades' earnings, which are already in
the balance but not yet in the counter, and its button flies them into the counter."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

AWAY_SECONDS = 8 * 3600
UNITS = {"": 1, "K": 1e3, "M": 1e6, "B": 1e9}


def number(text, locale):
    """A counter's text as a number: "142", "1,250.5" or "57.8 K"; in German "57,8 K"."""
    found = re.fullmatch(r"([\d.,]+)\s*([KMB]?)", text.replace("\u00a0", " ").strip())
    assert found, f"no amount in {text!r}"
    digits = found.group(1)
    digits = digits.replace(".", "").replace(",", ".") if locale == "de-DE" else digits.replace(",", "")
    return float(digits) * UNITS[found.group(2)]


class WelcomeBack(driver.PlayTest):
    def play(self, locale, title, away, earned_by, collect):
        # The first run builds the first business and buys its trade; the second is the player's return.
        with driver.Game("--scene", "Stage/ProgressionTrades", "--size", "540x960", program="stage") as game:
            game.do("wait-for Soft/Label 60", "wait 5")
        with driver.Game("--size", "540x960", "--locale", locale, "--now", "2027-01-05T12:10:00Z") as game:
            game.do("wait-for Soft/Label 60", "wait 3")
            before = number(game.text("Soft/Label"), locale)
            game.do(f"away {AWAY_SECONDS}", f'wait-for "{title}" 20', "wait 1", f"screenshot welcome_back_{locale}.png")
            self.assertTrue(game.text("Default/Column/Away").startswith(away), game.text("Default/Column/Away"))
            # What earned it: the trades, as the HUD's tab names them.
            self.assertEqual(game.text("EarnedCaption"), earned_by)
            earned = number(game.text("Earned/Amount"), locale)
            shown = number(game.text("Soft/Label"), locale)
            self.assertEqual(game.text("Rank/Badge/Label"), "2")
            game.do(f'tap "{collect}"', f'wait-gone "{title}" 5', "wait 4", f"screenshot collected_{locale}.png")
            after = number(game.text("Soft/Label"), locale)
        print(f"{locale}: {before} + {earned} -> {after}, {shown} while the popup showed")
        # About two soft a second for eight hours. The balance already holds them, but until Collect is tapped the
        # counter leaves them out (and whatever an earlier greeting of this start still holds); then it shows them too.
        self.assertGreater(earned, AWAY_SECONDS)
        self.assertLessEqual(before, shown)
        self.assertLess(shown, before + earned / 2)
        self.assertAlmostEqual(shown + earned, after, delta=max(after * 0.002, 1))

    def test_the_popup_reports_what_the_trades_earned_while_away(self):
        self.play("en-US", "Welcome back!", "You were away for 8", "Your trades earned", "Collect")

    def test_in_german(self):
        self.play("de-DE", "Willkommen zurück!", "Du warst 8", "Dein Handel hat verdient", "Einsammeln")


unittest.main()
