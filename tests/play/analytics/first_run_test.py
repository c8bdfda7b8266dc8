"""A new player's first rank, played by taps alone, reaches the analytics services: the events of the game's mapping
arrive with their names and fields, beside the balances and levels that travel with every event."""

import json
import sqlite3
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

SDK_LOG = Path("data/standins/analytics.jsonl")
SERVER = Path("data/server/server.sqlite")


def sdk_events():
    lines = SDK_LOG.read_text(encoding="utf-8").splitlines()
    return [entry for entry in map(json.loads, lines) if entry.get("call") == "event"]


def server_events():
    with sqlite3.connect(f"file:{SERVER}?mode=ro", uri=True) as store:
        rows = store.execute("SELECT event_name, event_json FROM metrics_events ORDER BY sequence_id").fetchall()
    return [(name, json.loads(text)) for name, text in rows]


class FirstRun(driver.PlayTest):
    def setUp(self):
        super().setUp()
        with driver.Game("--size", "540x960") as game:
            # The first start's film and guided steps are followed by the player as everything else.
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = player.Player(game, "en-US", photograph=False)
            someone.play_until(lambda: (someone.rank() or 0) >= 2 and not someone.showing(*player.RANK_UP_VIEWS),
                               minutes=20)
            game.do("wait 2", "screenshot rank_2.png")
        # The next start sends what the last one left in the cache.
        with driver.Game("--size", "540x960") as game:
            game.do("wait 20")
        self.sdk = sdk_events()
        self.server = server_events()

    def sdk_named(self, name, **fields):
        return [entry["parameters"] for entry in self.sdk if entry["eventName"] == name
                and all(entry["parameters"].get(key) == value for key, value in fields.items())]

    def test_the_first_rank_reaches_the_sdk_and_our_server_with_its_names_and_fields(self):
        started = self.sdk_named("missionStarted")
        self.assertTrue(started)
        self.assertRegex(started[0]["missionID"], r"^\d{5}$")
        self.assertIn("missionName", started[0])
        completed = self.sdk_named("missionCompleted")
        self.assertTrue(completed)
        self.assertIsInstance(completed[0]["actionDelay"], float)

        selected = self.sdk_named("itemActioned", action="Selected", itemType="Business")
        self.assertTrue(selected)
        self.assertEqual(selected[0]["itemID"], "BusinessSlot00_00")
        products = selected[0]["reward"]
        self.assertEqual(products["rewardName"], "BusinessUnlocked")
        self.assertEqual(products["rewardProducts"]["virtualCurrencies"][0]["virtualCurrency"]["virtualCurrencyAmount"],
                         1048576)
        self.assertTrue(self.sdk_named("itemActioned", action="ProductionStarted", itemID="BusinessSlot00_00"))

        batches = self.sdk_named("coreInteraction", actionName="BusinessUpgrade")
        self.assertTrue(batches)
        first = json.loads(batches[0]["interactions"])[0]
        self.assertEqual(list(first)[:7], ["ts", "slotID", "level", "bSpent", "lSpent", "sSpent", "mult"])

        debug = [entry["debugAction"] for entry in self.sdk_named("debug", systemName="client")]
        for action in ("RankUp_Available", "RankUp_LeaderboardDisplayed", "RankUp_RankUp"):
            self.assertIn(action, debug)
        segment = self.sdk_named("options", option="PlayerMetrics", optionType="client")
        self.assertTrue(any("monetizationSegment" in entry for entry in segment))
        self.assertTrue(self.sdk_named("uiInteraction", uiAction="displayed", uiType="Screen"))
        guided = self.sdk_named("ftueInteraction", ftueAction="displayed", ftueStep="TutorialIntro_03")
        self.assertTrue(guided)
        self.assertEqual((guided[0]["ftueSystem"], guided[0]["ftueStepID"]), ("TutorialIntro", 4))

        # Every event of the mapping carries the balances and the level.
        for entry in started + selected:
            for key in ("premiumBalance", "primaryBalance", "userLevel", "festivalID"):
                self.assertIn(key, entry)

        names = [name for name, _ in self.server]
        for name in ("missionStarted", "missionCompleted", "itemActioned", "coreInteraction", "featureUnlocked",
                     "levelUp", "debug", "uiInteraction", "options"):
            self.assertIn(name, names)
        first_started = next(event for name, event in self.server if name == "missionStarted")
        self.assertEqual(first_started["eventParam"]["missionID"], started[0]["missionID"])
        self.assertEqual(first_started["eventParam"]["missionType"], started[0]["missionType"])


unittest.main()
