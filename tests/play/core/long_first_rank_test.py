"""A new player's first rank, by taps alone: a business is chosen and built, produces, sends its truck and pays; levels
are bought; quests are claimed and their crates opened card by card; the rank-up runs through the leaderboard and both
scenes into the new city. The player taps what a person would: claims first, then whatever the screen asks, else every
panel's produce and buy buttons."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# What a person taps first when it shows, in this order.
CALLS = ("Rank up!", "Rank up", "Claim", "Continue", "Collect", "Choose a business", "Tap to continue")


def centre(thing):
    x, y, w, h = thing["rect"]
    return f"{x + w // 2} {y + h // 2}"


class FirstRank(driver.PlayTest):
    def test_a_new_player_reaches_rank_2_by_taps(self):
        seen = set()
        with driver.Game("--size", "540x960") as game:
            game.do('wait-for "Choose a business" 60', "screenshot start.png")
            for step in range(600):
                shown = game.dump()
                paths = [thing["path"] for thing in shown]
                for name in ("ScreenChooseBusiness", "ScreenRewards", "WidgetLeaderboard", "ScreenPrestige00",
                             "ScreenPrestige01", "WidgetMapTransport", "PopupCrateInfo", "PopupRankUp"):
                    if name not in seen and any(f"/{name}/" in path for path in paths):
                        seen.add(name)
                        game.do(f"screenshot {name}.png")
                tappable = {thing["text"]: thing for thing in shown if thing["text"] and thing["tappable"]}
                call = next((text for text in CALLS if text in tappable), None)
                if call:
                    game.ask(f'tap "{call}"')
                elif any("OptionA/Card/Cost" in path for path in paths):
                    game.ask("tap OptionA/Card/Cost")
                elif any(name in path for path in paths for name in ("ScreenChooseBusiness", "ScreenRewards",
                                                                     "Leaderboard", "ScreenPrestige")):
                    game.ask("tap 270 600")
                else:
                    for thing in shown:
                        if thing["tappable"] and (thing["text"] == "Produce" or thing["text"].startswith("Buy")):
                            game.ask(f"tap {centre(thing)}")
                    game.do("wait 1")
                game.do("wait 0.5")
                if game.find("HUDTop/Frame/Rank/Label") and game.text("HUDTop/Frame/Rank/Label") == "2" \
                        and not game.find("ScreenPrestige01"):
                    break
            game.do("wait 3", "screenshot rank_2.png")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "2")
            for name in ("ScreenChooseBusiness", "WidgetMapTransport", "PopupCrateInfo", "ScreenRewards",
                         "PopupRankUp", "WidgetLeaderboard", "ScreenPrestige00", "ScreenPrestige01"):
                self.assertIn(name, seen)


unittest.main()
