"""Both kinds of lucky event in the city, by taps: a player of rank 11 with a business running on its own comes back to
the game and waits on the map. Each button that shows up is either tapped or left alone until it lapses, until each
kind has been seen both ways: a tapped quick find pays at once, a tapped video offer pays what it offered once its
video has run, and a button left alone goes without paying anything. Which kind a button offers is read from what the
game tells the analytics services, since the button looks the same for every kind."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZE = ("--size", "540x960")
BUTTON = "WidgetLuckyEventHUD/Button"
ANALYTICS = Path("data/standins/analytics.jsonl")
OFFER = "ScreenLuckyEventVideoOffer"


def events(name, **fields):
    if not ANALYTICS.exists():
        return []
    entries = [json.loads(line) for line in ANALYTICS.read_text(encoding="utf-8").splitlines()]
    return [entry["parameters"] for entry in entries if entry.get("call") == "event" and entry["eventName"] == name
            and all(entry["parameters"].get(key) == value for key, value in fields.items())]


def offered_kinds():
    return [entry["uiType"] for entry in events("uiInteraction", uiName="LuckyEvent", uiAction="displayed")]


def payouts():
    """What each lucky event paid: its kind and the currencies and amounts it gave."""
    paid = []
    for entry in events("localTransaction", transactionName="LuckyEventReward"):
        currencies = entry.get("productsReceived", {}).get("virtualCurrencies", [])
        paid.append((entry.get("uiLocation") or entry.get("uiType") or entry.get("uiName"),
                     [(c["virtualCurrency"]["virtualCurrencyName"], c["virtualCurrency"]["virtualCurrencyAmount"])
                      for c in currencies]))
    return paid


def shown(game, path_end):
    return bool(game.find(path_end))


class LuckyKinds(driver.PlayTest):
    def test_each_kind_pays_once_when_tapped_and_lapses_when_not(self):
        with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-18T16:00:00Z", *SIZE,
                         program="stage") as game:
            game.do("wait 20")

        # Reaching the rank holds lucky events back until the map is shown anew, so the player comes back first.
        # The kinds are drawn at random; under this seed each comes up at least twice within the rounds below.
        with driver.Game("--now", "2027-01-18T16:05:00Z", "--seed", "5", *SIZE) as game:
            game.do('wait-for "Welcome back!" 60', "wait 1")
            game.past_greetings()
            wanted = {("Simple", "tapped"), ("Simple", "lapsed"), ("VideoOffer", "tapped"), ("VideoOffer", "lapsed")}
            done = set()
            for _ in range(16):
                if done == wanted:
                    break
                game.do(f"wait-for {BUTTON} 900", "wait 1")
                kinds = offered_kinds()
                self.assertTrue(kinds, "a button that the analytics services did not hear of")
                kind = kinds[-1]
                before = payouts()
                if kind not in ("Simple", "VideoOffer") or (kind, "tapped") in done:
                    game.do(f"screenshot lapsing_{kind}.png", f"wait-gone {BUTTON} 120", "wait 2",
                            f"screenshot lapsed_{kind}.png")
                    self.assertEqual(payouts(), before, f"a {kind} event left alone paid")
                    self.assertFalse(shown(game, OFFER))
                    done.add((kind, "lapsed"))
                elif kind == "Simple":
                    game.do("screenshot simple.png", f"tap {BUTTON}", "wait 3", "screenshot simple_paid.png")
                    paid = payouts()[len(before):]
                    self.assertEqual(len(paid), 1, paid)
                    self.assertTrue(paid[0][1] and paid[0][1][0][1] > 0, paid)
                    done.add((kind, "tapped"))
                else:
                    game.do("screenshot video_offer_button.png", f"tap {BUTTON}", f"wait-for {OFFER}/Frame 10",
                            "wait 2", "screenshot video_offer.png")
                    offered = game.text(f"{OFFER}/Frame/SafeArea/BetweenBars/Body/Card/Reward/Label")
                    game.do('tap "Watch video"', 'wait-for "Close" 10', "wait 1")
                    self.assertEqual(payouts(), before, "the offer paid before its video ran")
                    # The advert's countdown runs out, and then it may close.
                    game.do("wait 11", 'tap "Close"', 'wait-for "Tap to continue" 20', "wait 2",
                            "screenshot video_offer_paid.png")
                    self.assertEqual(game.text("Foreground/WidgetRewardCurrency/Card/Amount/Label"), offered)
                    game.do('tap "Tap to continue"', "wait 3")
                    paid = payouts()[len(before):]
                    self.assertEqual(len(paid), 1, paid)
                    self.assertTrue(paid[0][1] and paid[0][1][0][1] > 0, paid)
                    self.assertTrue(offered, "the offer showed no amount")
                    done.add((kind, "tapped"))
                    # Paid once: nothing more comes of it while the player goes on.
                    game.do("wait 5")
                    self.assertEqual(len(payouts()), len(before) + 1)
            self.assertEqual(done, wanted, f"offered only {offered_kinds()}")


unittest.main()
