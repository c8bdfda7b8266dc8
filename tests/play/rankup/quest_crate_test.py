"""A new player grows the first business by taps until the first quest is done, claims it from the quest row on the
map, and opens its crate card by card."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


def visible(dump, text):
    return any(thing["text"] == text for thing in dump)


class QuestCrate(driver.PlayTest):
    def play(self, locale, words):
        with driver.Game("--size", "540x960", "--locale", locale) as game:
            if locale == "de-DE":
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.onboard()
            # Produce, and buy a level whenever the till allows, until the quest row offers its claim; a guided step
            # that comes meanwhile is read and passed.
            for _ in range(80):
                shown = game.dump()
                if visible(shown, words["claim"]):
                    break
                steps = [thing for thing in shown if "/Tutorials/" in thing["path"] and "/Continue/" in thing["path"]]
                if steps:
                    game.ask(f"tap {steps[0]['path']}")
                if visible(shown, words["produce"]):
                    game.ask(f'tap "{words["produce"]}"')
                game.ask(f'tap "{words["buy"]}"')
                game.do("wait 1")
            else:
                self.fail("the first quest never became claimable")
            game.do("wait 1", f"screenshot quest_done_{locale}.png")
            self.assertEqual(game.text("Quest00/Complete/Claim/Content/Row/Label"), words["claim"])

            game.do(f'tap "{words["claim"]}"', "wait 2", f"screenshot crate_info_{locale}.png", "dump crate_info.json")
            game.do(f'tap "{words["open"]}"', "wait 3", f"screenshot crate_{locale}.png")
            # The crate reveals its cards one tap at a time, then its summary; the last tap goes back to the map.
            for card in range(12):
                if game.find("Quest00") and not game.find("ScreenRewards"):
                    break
                game.do("tap 270 600", "wait 1.5", f"screenshot card_{card}_{locale}.png")
            game.do("wait 2")
            self.assertFalse(game.find("ScreenRewards"))
            self.assertEqual(game.text("WidgetRankProgress/Bar/Label"), "1 / 4")

    def test_the_first_quest_pays_its_crate(self):
        self.play("en-US", {"choose": "Choose a business", "produce": "Produce", "buy": "Buy ×1", "claim": "Claim",
                            "open": "Claim"})

    def test_in_german(self):
        self.play("de-DE", {"choose": "Geschäft wählen", "produce": "Produzieren", "buy": "Kaufen ×1",
                            "claim": "Abholen", "open": "Abholen"})


unittest.main()
