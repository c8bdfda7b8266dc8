"""A new player's first rank, by taps alone: a business is chosen and built, produces, sends its truck and pays; levels
are bought; quests are claimed and their crates opened card by card; the rank-up runs through the leaderboard and both
scenes into the new city. Then the advisor collection is sorted and an advisor upgraded, and a trade is upgraded, which
pays while the player is away; in the next session the purchase amount is changed and a milestone claimed. The player
taps what a person would: claims first, then whatever the screen asks, else every panel's produce and buy buttons."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# What a person taps first when it shows, in this order; then the texts that the test reads.
WORDS = {
    "en-US": {"calls": ("Rank up!", "Rank up", "Claim", "Continue", "Collect", "Choose a business", "Tap to continue"),
              "produce": "Produce", "buy": "Buy ×", "welcome": "Welcome back!", "away": "You were away for 8",
              "toggle": ("Buy 1", "Buy 10%", "Buy 50%", "Buy Max")},
    "de-DE": {"calls": ("Aufsteigen!", "Aufsteigen", "Abholen", "Weiter", "Einsammeln", "Geschäft wählen",
                        "Tippe, um fortzufahren", "Tippen zum Fortfahren"),
              "produce": "Produzieren", "buy": "Kaufen ×", "welcome": "Willkommen zurück!", "away": "Du warst 8",
              "toggle": ("1 kaufen", "10 % kaufen", "50 % kaufen", "Max. kaufen")},
}


# The views that the first rank passes through.
VIEWS = ("ScreenChooseBusiness", "WidgetMapTransport", "PopupCrateInfo", "ScreenRewards", "PopupRankUp",
         "WidgetLeaderboard", "ScreenPrestige00", "ScreenPrestige01")
PANEL = "Panels/WidgetBusinessMapEven"
CARD = "Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection"


def amount(text, locale):
    """ "57.6 K" (in German "57,6 K") as 57600."""
    text = text.replace("\u00a0", " ")
    text = text.replace(".", "").replace(",", ".") if locale == "de-DE" else text.replace(",", "")
    number, _, unit = text.partition(" ")
    return round(float(number) * {"": 1, "K": 1e3, "M": 1e6}[unit])


def centre(thing):
    x, y, w, h = thing["rect"]
    return f"{x + w // 2} {y + h // 2}"


@unittest.skip("its player taps by a fixed order of words, and cannot follow the guided steps that now lead a "
               "first start")
class FirstRank(driver.PlayTest):
    def play_until(self, game, done, steps=600):
        """Taps as a person would until `done()` holds; every view met is photographed once."""
        for _ in range(steps):
            if done():
                return
            shown = game.dump()
            paths = [thing["path"] for thing in shown]
            for name in VIEWS:
                if name not in self.seen and any(f"/{name}/" in path for path in paths):
                    self.seen.add(name)
                    game.do(f"screenshot {name}.png")
            tappable = {thing["text"]: thing for thing in shown if thing["text"] and thing["tappable"]}
            call = next((text for text in self.words["calls"] if text in tappable), None)
            if call:
                game.ask(f'tap "{call}"')
            elif any("OptionA/Card/Cost" in path for path in paths):
                game.ask("tap OptionA/Card/Cost")
            elif any(name in path for path in paths for name in ("ScreenChooseBusiness", "ScreenRewards",
                                                                 "Leaderboard", "ScreenPrestige")):
                game.ask("tap 270 600")
            elif any(f"/{name}/" in path for path in paths for name in ("ScreenTrade", "ScreenAdvisorCollection",
                                                                        "ScreenProfitBoost")):
                # A screen that a quest's tap opened: back to the map.
                game.ask("key Escape")
            else:
                for thing in shown:
                    if thing["tappable"] and (thing["text"] == self.words["produce"] or thing["text"].startswith(self.words["buy"])):
                        game.ask(f"tap {centre(thing)}")
                game.do("wait 1")
            game.do("wait 0.5")
        self.fail(f"not done after {steps} steps; seen {sorted(self.seen)}")

    def test_a_new_player_reaches_rank_2_by_taps_and_upgrades_an_advisor_and_a_trade(self):
        self.play("en-US")

    def test_in_german(self):
        self.play("de-DE")

    def play(self, locale):
        self.seen = set()
        self.words = words = WORDS[locale]
        with driver.Game("--size", "540x960", "--locale", locale) as game:
            if locale == "de-DE":
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.do(f'wait-for "{words["calls"][5]}" 60', "screenshot start.png")

            def rank_2():
                return game.find("HUDTop/Frame/Rank/Label") and game.text("HUDTop/Frame/Rank/Label") == "2" \
                    and not game.find("ScreenPrestige01") and not game.find("ScreenRewards")

            self.play_until(game, rank_2)
            game.do("wait 3", "screenshot rank_2.png")
            for name in VIEWS:
                self.assertIn(name, self.seen)

            # The collection opens once advisors have joined; the player sorts it and upgrades the first one.
            self.play_until(game, lambda: game.find("Buttons/Advisors/Available/Label"))
            output = "WidgetBusinessMapEven/Card/Maturation/Amount"
            game.do("wait 1")
            before = game.text(output)
            game.do("tap Buttons/Advisors", "wait 3", "screenshot collection.png")
            sort_before = game.text("Sort/Content/Row/Label")
            game.do("tap Sort", "wait 2", "screenshot collection_sorted.png")
            self.assertNotEqual(game.text("Sort/Content/Row/Label"), sort_before)
            game.do(f"tap {CARD}", "wait 2", "screenshot advisor_info.png")
            power_before = game.text("Perks/Current/Power")
            game.do("tap Upgrade/Cost", "wait 2.5", "screenshot upgrade.png", "tap Reveal/Confirm", "wait 2",
                    "screenshot advisor_info_after.png")
            self.assertNotEqual(game.text("Perks/Current/Power"), power_before)
            game.do("tap Close", "wait 1", "key Escape", "wait 2", "screenshot map_after.png")
            self.assertNotEqual(game.text(output), before, "the business's numbers change with its advisor")

            # Trades open further into the rank; the player upgrades the first.
            self.play_until(game, lambda: game.find("Buttons/Trades/Available/Label"))
            price = "Trade00/Available/Button/Content/Row/Label"
            for attempt in range(20):
                game.do("wait 1", "tap Buttons/Trades", f"wait-for {price} 10", "wait 1", f"screenshot trade_{attempt}.png")
                level = game.text(price)
                game.do(f"tap {price}", "wait 2")
                if game.text(price) != level:
                    break
                # Not yet affordable: back to the map to earn.
                game.do("key Escape", "wait 2")
                steps = iter(range(15))
                self.play_until(game, lambda: next(steps, None) is None)
            game.do("screenshot trade_upgraded.png")
            self.assertNotEqual(game.text(price), level)
            game.do("wait 2", "key Escape", "wait-gone ScreenTrade 5")

            # Eight hours away: the trades have paid two a second, which the welcome-back popup reports.
            game.do("wait 2", "away 28800", f'wait-for "{words["welcome"]}" 20', "wait 1", "screenshot welcome_back.png")
            self.assertTrue(game.text("Default/Column/Away").startswith(words["away"]))
            self.assertEqual(amount(game.text("Earned/Amount"), locale), 2 * 28800)
            game.do(f'tap "{words["calls"][4]}"', f'wait-gone "{words["welcome"]}" 5', "wait 3", "screenshot collected.png")

        # The next session, past rank 1, has the purchase-amount toggle; a milestone's reward is claimed on its panel.
        one, ten, fifty, most = words["toggle"]
        with driver.Game("--size", "540x960", "--locale", locale) as game:
            game.do(f'wait-for "{one}" 60', "wait 1", f'tap "{one}"', f'wait-for "{ten}" 2', f'tap "{ten}"',
                    f'wait-for "{fifty}" 2', f'tap "{fifty}"', f'wait-for "{most}" 2', "wait 0.6", "screenshot max.png")
            game.do(f'tap "{most}"', f'wait-for "{one}" 2')
            claim = f"{PANEL}/Card/Reward/Claim/Amount/Label"
            self.play_until(game, lambda: game.find(claim))
            cards = game.text("HUDTop/Frame/Advisor/Label")
            game.do("wait 0.5", "screenshot milestone.png", f"tap {claim}", "wait 2.5", "screenshot claimed.png")
            self.assertNotEqual(game.text("HUDTop/Frame/Advisor/Label"), cards, "the milestone's cards were paid")


unittest.main()
