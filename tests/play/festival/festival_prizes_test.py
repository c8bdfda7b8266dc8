"""A player three ranks into a festival closes the game, and opens it again after the festival has ended: the city
offers the prizes, and claiming them pays every tier the player reached exactly once, however often the game is
opened again. When the next festival runs it starts clean: its first rank, with nothing of the last one's track."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZE = ("--size", "540x960")
ANALYTICS = Path("data/standins/analytics.jsonl")


def claims():
    """What the analytics services were told of paid festival prizes: the festival, the last rank paid, and what came."""
    if not ANALYTICS.exists():
        return []
    entries = [json.loads(line) for line in ANALYTICS.read_text(encoding="utf-8").splitlines()]
    found = []
    for entry in entries:
        fields = entry.get("parameters", {})
        if entry.get("eventName") == "itemActioned" and fields.get("itemName") == "FestivalReward" \
                and fields.get("action") == "Claimed":
            products = fields["reward"]["rewardProducts"]
            came = sorted([item["item"]["itemName"] for item in products.get("items", [])]
                          + [currency["virtualCurrency"]["virtualCurrencyName"]
                             for currency in products.get("virtualCurrencies", [])])
            found.append((fields["itemType"], fields["itemID"], came))
    return found


def texts(game):
    return [thing["text"] for thing in game.dump() if thing["text"]]


ANNOUNCEMENTS = ("A new festival is on its way", "Festival time!")
PREMIUM = "HUDTop/Frame/Premium/Label"


class FestivalPrizes(driver.PlayTest):
    def test_every_tier_is_paid_once_and_the_next_festival_starts_clean(self):
        with driver.Game("--scene", "Stage/Festival/InFestival", "--now", "2027-01-06T12:00:00Z", *SIZE,
                         program="stage") as game:
            game.do('wait-for "Leave" 60', "wait-for TutorialFestival_00/Box 10", "wait 1.5", 'tap "Continue"',
                    "wait-for TutorialFestival_01/Box 10", "wait 1.5", 'tap "Continue"',
                    "wait-gone TutorialFestival_01 5", "wait 3")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "4")

        # The festival ended the day before; every start opens in the city.
        with driver.Game("--now", "2027-01-10T12:00:00Z", *SIZE) as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "wait 3")
            game.past_greetings(*ANNOUNCEMENTS)
            self.assertEqual(claims(), [])
            game.do('wait-for "Prizes!" 20', "wait 1", "screenshot prizes.png", 'tap "Prizes!"',
                    'wait-for "The festival is over. Your prizes are waiting!" 20', "wait 3",
                    "screenshot prizes_track.png", 'tap "Claim"',
                    "wait-for ScreenRewards/WidgetRewardBar/Back 20", "wait 2", "screenshot prizes_shown.png")
            for _ in range(30):
                # The prizes are shown one by one; a tap anywhere moves on.
                if not any("/ScreenRewards/" in thing["path"] for thing in game.dump()):
                    break
                game.do("tap 270 60", "wait 1.5")
            game.do("wait 3", "screenshot prizes_paid.png")
            # Four ranks in, three were completed: the free prizes of those tiers came in one payment, each once.
            paid = claims()
            self.assertEqual(paid, [("F10", "3", ["CrateQuest01", "CurrencyAdvisor", "CurrencyPremium"])])
            if game.find("ScreenFestival/Frame/SafeArea/Header/Close/Default"):
                game.do("tap ScreenFestival/Frame/SafeArea/Header/Close/Default", "wait 3")
            game.past_greetings(*ANNOUNCEMENTS)
            premium = game.text(PREMIUM)
            self.assertNotIn("Prizes!", texts(game))

        with driver.Game("--now", "2027-01-10T18:00:00Z", *SIZE) as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "wait 5")
            game.past_greetings(*ANNOUNCEMENTS)
            game.do("wait 5", "screenshot later.png")
            self.assertNotIn("Prizes!", texts(game))
            self.assertEqual(claims(), paid)
            self.assertEqual(game.text(PREMIUM), premium)

        # The next festival begins clean.
        with driver.Game("--now", "2027-01-12T12:00:00Z", *SIZE) as game:
            game.do("wait-for HUDTop/Frame/Rank 60", "wait 3")
            game.past_greetings(*ANNOUNCEMENTS)
            game.do("tap HUDBottom/Frame/Buttons/Festival", 'wait-for "Enter" 20',
                    "wait-for Track/List/View/Rows/WidgetFestivalRewardTier 20", "wait 3", "screenshot next.png")
            self.assertNotIn("Claim", texts(game))
            game.do('tap "Enter"', 'wait-for "Leave" 30', "wait 3")
            game.past_greetings(*ANNOUNCEMENTS)
            game.do("screenshot next_world.png")
            self.assertEqual(game.text("HUDTop/Frame/Rank/Label"), "1")
            self.assertEqual(claims(), paid)


unittest.main()
