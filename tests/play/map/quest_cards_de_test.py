"""In German on a small phone's window the quest for advisor cards reads at full size on the map and in the popup of its
reward, where its long word breaks at the seam of the compound rather than shrink the objective, and the popup's hint
says how the cards are found."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

READABLE = 9
OBJECTIVE = "Sammle Beraterkarten"


def visible(text):
    """A text as it reads: a soft hyphen shows only where a line breaks at it."""
    return text.replace("\u00ad", "").replace("\n", " ")


class QuestForCardsInGerman(driver.PlayTest):
    def test_the_objective_reads_at_full_size(self):
        later = driver.play_up_to("Stage/QuestCards", "data", "de-DE")
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--now", later, data="data") as game:
            game.do("wait-for HUD 60", "wait 2")
            game.past_greetings()
            game.close_popups()
            objectives = [thing for thing in game.dump() if thing["path"].endswith("/Description")
                          and "QuestHUD/Grid/" in thing["path"] and visible(thing["text"]) == OBJECTIVE]
            self.assertEqual(len(objectives), 1, "the quest for cards is on the map")
            self.assertGreaterEqual(objectives[0]["letters"], READABLE, "on the map")
            game.do(f"tap {objectives[0]['path'].split('/QuestHUD/')[1]}", "wait-for PopupCrateInfo/Frame 10",
                    "wait 1.5", "screenshot popup.png")
            popup = [thing for thing in game.dump() if "/PopupCrateInfo/Frame/" in thing["path"] and thing["text"]]
        row = [thing for thing in popup if thing["path"].endswith("/Quest/Row/Description")]
        self.assertEqual([visible(thing["text"]) for thing in row], [OBJECTIVE])
        self.assertGreaterEqual(row[0]["letters"], READABLE, "in the popup")
        hint = [thing for thing in popup if thing["path"].endswith("/InProgress/HintText")]
        self.assertEqual([visible(thing["text"]) for thing in hint], ["Öffne Kisten, um Beraterkarten zu sammeln."])
        self.assertGreaterEqual(hint[0]["letters"], READABLE, "the hint")


unittest.main()
