"""A new player's first rank, by taps alone: a business is chosen and built, produces, sends its truck and pays; levels
are bought; quests are claimed and their crates opened card by card; the rank-up runs through the leaderboard and both
scenes into the new city. Then the advisor collection is sorted and an advisor upgraded, and a trade is upgraded, which
pays while the player is away; in the next session the purchase amount is changed and a milestone claimed. The test
player plays the guided first start and the rest of the rank as a person would; the test then does each of the later
things by its own taps."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

WORDS = {
    "en-US": {"welcome": "Welcome back!", "away": "You were away for 8", "collect": "Collect", "continue": "Continue",
              "toggle": ("Buy 1", "Buy 10%", "Buy 50%", "Buy Max")},
    "de-DE": {"welcome": "Willkommen zurück!", "away": "Du warst 8", "collect": "Einsammeln", "continue": "Weiter",
              "toggle": ("1 kaufen", "10 % kaufen", "50 % kaufen", "Max. kaufen")},
}


# The views that the first rank passes through.
VIEWS = ("ScreenChooseBusiness", "WidgetMapTransport", "PopupCrateInfo", "ScreenRewards", "PopupRankUp",
         "WidgetLeaderboard", "ScreenPrestige00", "ScreenPrestige01")
PANEL = "Panels/WidgetBusinessMapEven"
SECOND = "Panels/WidgetBusinessMapOdd/Card/Name"
CARD = "Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection"


class Photographer(player.Player):
    """The test player, who also photographs the map's trucks and the rank-up's leaderboard the first time."""

    def look(self):
        shown = super().look()
        for name in ("WidgetMapTransport", "WidgetLeaderboard"):
            if name not in self.seen and any(f"/{name}/" in path for path in self.paths):
                self.seen.add(name)
                self.game.do(f"screenshot {name}.png")
        return shown


def amount(text, locale):
    """ "57.6 K" (in German "57,6 K") as 57600."""
    text = text.replace("\u00a0", " ")
    text = text.replace(".", "").replace(",", ".") if locale == "de-DE" else text.replace(",", "")
    number, _, unit = text.partition(" ")
    return round(float(number) * {"": 1, "K": 1e3, "M": 1e6}[unit])


def second_business(game):
    """The texts of the second business's panel."""
    return [thing["text"] for thing in game.dump() if "/Panels/WidgetBusinessMapOdd/" in thing["path"] and thing["text"]]


class FirstRank(driver.PlayTest):
    def test_a_new_player_reaches_rank_2_by_taps_and_upgrades_an_advisor_and_a_trade(self):
        self.play("en-US")

    def test_in_german(self):
        self.play("de-DE")
        self.next_session("de-DE")

    def test_the_next_session_changes_the_amount_and_claims_a_milestone(self):
        self.play("en-US")
        self.next_session("en-US")

    def play(self, locale):
        words = WORDS[locale]
        with driver.Game("--size", "540x960", "--locale", locale) as game:
            if locale == "de-DE":
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1", "screenshot start.png")
            someone = Photographer(game, locale)
            # The test leads the advisor's upgrade itself, and claims only the milestone that a guided step points at.
            someone.looks_around = False

            def rank_2():
                return someone.rank() == 2 and not someone.showing(*player.RANK_UP_VIEWS)

            someone.play_until(rank_2, minutes=20)
            game.do("wait 3", "screenshot rank_2.png")
            for name in VIEWS:
                self.assertIn(name, someone.seen)

            # The collection opens once advisors have joined, and its button's badge shows when one of them has cards
            # enough to be upgraded; with the second business open again after the rank-up, the player sorts the
            # collection and upgrades that advisor.
            someone.play_until(
                lambda: someone.showing("Buttons/Advisors/Signs/Alert/Badge") and someone.showing(SECOND), minutes=10)
            game.do("wait 1")
            before = second_business(game)
            game.do("tap Buttons/Advisors", "wait 3", "screenshot collection.png")
            sort_before = game.text("Sort/Content/Row/Label")
            game.do("tap Sort", "wait 2", "screenshot collection_sorted.png")
            self.assertNotEqual(game.text("Sort/Content/Row/Label"), sort_before)
            # The card of the advisor that has cards enough: crates may have brought others that sort before it.
            ready = [thing for thing in game.dump() if f"/{thing['path']}/".find(f"/{CARD}/CanUpgrade/") >= 0]
            self.assertTrue(ready, "an advisor can be upgraded")
            x, y = player.centre(ready[0])
            game.do(f"tap {x} {y}", "wait 2", "screenshot advisor_info.png")
            power_before = game.text("Perks/Current/Power")
            game.do("tap Upgrade/Cost", "wait 2.5", "screenshot upgrade.png", "tap Reveal/Confirm", "wait 2",
                    "screenshot advisor_info_after.png")
            self.assertNotEqual(game.text("Perks/Current/Power"), power_before)
            game.do("tap Close", "wait 1", "key Escape", "wait 2", "screenshot map_after.png")
            self.assertNotEqual(second_business(game), before, "the business's numbers change with its advisor")

            # Trades open further into the rank; the player upgrades the first.
            # The guided step that shows the trades opens the screen.
            someone.play_until(lambda: someone.showing("ScreenTrade/"), minutes=10)
            price = "Trade00/Available/Button/Content/Row/Label"
            for attempt in range(20):
                if attempt:
                    game.do("wait 1", "tap Buttons/Trades")
                game.do(f"wait-for {price} 10", "wait 1", f"screenshot trade_{attempt}.png")
                level = game.text(price)
                game.do(f"tap {price}", "wait 2")
                if game.text(price) != level:
                    break
                # Not yet affordable: back to the map to earn.
                game.do("key Escape", "wait 2")
                steps = iter(range(15))
                someone.play_until(lambda: next(steps, None) is None, minutes=1)
            game.do("screenshot trade_upgraded.png")
            self.assertNotEqual(game.text(price), level)
            # The trades' guided steps go on over the screen; the player reads them through, then goes back.
            for _ in range(8):
                game.do("wait 1")
                someone.look()
                if not someone.follow_tutorial():
                    break
            game.do("wait 2", "key Escape", "wait-gone ScreenTrade 5")

            # Eight hours away: the trades have paid two a second, which the welcome-back popup reports.
            game.do("wait 2", "away 28800", f'wait-for "{words["welcome"]}" 20', "wait 1", "screenshot welcome_back.png")
            self.assertTrue(game.text("Default/Column/Away").startswith(words["away"]))
            self.assertEqual(amount(game.text("Earned/Amount"), locale), 2 * 28800)
            game.do(f'tap "{words["collect"]}"', f'wait-gone "{words["welcome"]}" 5', "wait 3", "screenshot collected.png")

    def next_session(self, locale):
        words = WORDS[locale]
        one, ten, fifty, most = words["toggle"]
        with driver.Game("--size", "540x960", "--locale", locale) as game:
            # The next session opens on the milestone that the last one left ready. Its guided step was met when the
            # first milestone came, so the player claims this one on the panel.
            milestone = f"{PANEL}/Card/Reward/Claim/Default"
            game.do(f'wait-for "{one}" 60', f"wait-for {milestone} 10", "wait 1.5", "screenshot milestone.png")
            self.assertFalse(game.find("TutorialCurrencyAdvisor_00"), "the milestone's step shows once")
            cards = game.text("HUDTop/Frame/Advisor/Label")
            game.do(f"tap {milestone}", "wait 4", "screenshot claimed.png")
            self.assertNotEqual(game.text("HUDTop/Frame/Advisor/Label"), cards, "the milestone's cards were paid")

            # Past rank 1 the map has the purchase-amount toggle, whose first tap starts its walk-through; the tap
            # that ends the first step also steps the amount.
            toggle = "TutorialPurchaseToggleButton_00/Interaction/Toggle"
            buy = f"{PANEL}/Card/Buy/Content/Row/Label"
            one_level = game.text(buy)
            game.do(f'tap "{one}"', f"wait-for {toggle} 10", "wait 1.5", "screenshot toggle.png", f"tap {toggle}")
            for step in ("01/Interaction/Ring", "02/Box", "03/Interaction/Ring"):
                game.do(f"wait-for TutorialPurchaseToggleButton_{step} 10", "wait 1.5",
                        f"screenshot toggle_{step[:2]}.png", f'tap "{words["continue"]}"')
            game.do("wait-gone TutorialPurchaseToggleButton_03 5", "wait 1")
            game.do(f'tap "{ten}"', f'wait-for "{fifty}" 2', f'tap "{fifty}"', f'wait-for "{most}" 2', "wait 0.6",
                    "screenshot max.png")
            self.assertNotEqual(game.text(buy), one_level, "Max buys more than one level")
            game.do(f'tap "{most}"', f'wait-for "{one}" 2')


unittest.main()
