"""What the later game shows keeps clear of what lies beside it, in English on a middling window and in German on a
small one: the shop's list ends with room past the floating free crate's button, so that its last prices scroll clear
of it; a time warp's hourglass keeps off its name; the time warp's confirmation, of one held or one bought, says how
many quests it finishes below what the warp earns, and shows them, each objective above its bar, above the warps held
or the price, and ticks off a quest that it finishes clear of the quest's objective; and the lucky event's coin stands
under the quests, even where a festival's countdown pushes them down, so that no quest takes its tap, and in the middle of
the map, so that neither it nor its call to tap lies over a business's name or buttons as the map scrolls under it."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SIZES = (("540x960", "en-US"), ("360x640", "de-DE"))
SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
WARPS = "WidgetShopTimeWarp/Cards"
CONFIRMATION = "PopupPurchaseConfirmation/Frame/Body"
CONTINUE = {"en-US": "Continue", "de-DE": "Weiter"}


def rects(things, part):
    return [thing["rect"] for thing in things if part in f"/{thing['path']}/"]


def union_of(things, part):
    found = rects(things, part)
    assert found, f"nothing of {part} is on screen"
    return driver.union(found)


def drag_to_middle(game, path, width, height):
    """Drags the list upwards in short steps until the thing at `path` stands in the window's upper middle."""
    for _ in range(40):
        found = game.find(path)
        if found and height / 4 < found[0]["rect"][1] < height * 5 / 8:
            return
        game.do(f"drag {width // 2} {height * 3 // 4} {width // 2} {height * 9 // 16}", "wait 0.7")
    raise AssertionError(f"{path} never came into view")


def open_shop(game):
    game.do("wait-for Buttons/Shop 60", "wait 3")
    game.past_greetings()
    for _ in range(4):
        if not game.find("Backdrop/Shade"):
            break
        game.do("key Escape", "wait 1.5")
    game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 2")


class LaterGameLayout(driver.PlayTest):
    def test_the_shop_and_its_time_warps(self):
        for size, locale in SIZES:
            width, height = (int(side) for side in size.split("x"))
            later = driver.play_up_to("Stage/ShopShort", f"data_{size}", locale)
            with self.subTest(size=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                      data=f"data_{size}") as game:
                open_shop(game)
                drag_to_middle(game, f"{WARPS}/Card00/Use/Default", width, height)
                game.do("wait 1", f"screenshot warps_{size}.png")
                things = game.dump()
                for card in ("Card00", "Card01", "Card02"):
                    icon, name = (union_of(things, f"{WARPS}/{card}/Offer/{part}/") for part in ("Icon", "Name"))
                    with self.subTest("the hourglass keeps off its name", card=card):
                        self.assertFalse(driver.overlaps(icon, name), f"the hourglass {icon} on its name {name}")

                game.do(f"tap {WARPS}/Card00/Use/Default", "wait-for TimeWarpUse/Inventory 5", "wait 1.5",
                        f"screenshot warp_use_{size}.png")
                things = game.dump()
                earned = union_of(things, f"{CONFIRMATION}/TimeWarpUse/Preview/Rewards/")
                message = union_of(things, f"{CONFIRMATION}/Quests/Message/")
                quests = union_of(things, f"{CONFIRMATION}/Quests/Grid/")
                held = union_of(things, f"{CONFIRMATION}/TimeWarpUse/Inventory/")
                for name, (a, b) in {"earned, message": (earned, message), "message, quests": (message, quests),
                                     "quests, warps held": (quests, held)}.items():
                    with self.subTest("the confirmation keeps its parts apart", parts=name):
                        self.assertFalse(driver.overlaps(a, b), f"{a} over {b}")
                for slot in ("Quest00", "Quest01", "Quest02"):
                    objective, bar = (union_of(things, f"{CONFIRMATION}/Quests/Grid/{slot}/{part}/")
                                      for part in ("Description", "Progress"))
                    with self.subTest("a quest's objective stands above its bar", slot=slot):
                        self.assertFalse(driver.overlaps(objective, bar), f"{objective} over {bar}")

                # So does the confirmation of a warp bought to be used at once.
                game.do("key Escape", "wait 1.5", f"tap {WARPS}/Card01/Price/Default",
                        "wait-for TimeWarpPurchase/Price/Default 5", "wait 1.5", f"screenshot warp_buy_{size}.png")
                things = game.dump()
                earned = union_of(things, f"{CONFIRMATION}/TimeWarpPurchase/Preview/Rewards/")
                message = union_of(things, f"{CONFIRMATION}/Quests/Message/")
                quests = union_of(things, f"{CONFIRMATION}/Quests/Grid/")
                price = union_of(things, f"{CONFIRMATION}/TimeWarpPurchase/Price/")
                for name, (a, b) in {"earned, message": (earned, message), "quests, price": (quests, price)}.items():
                    with self.subTest("the bought warp's confirmation keeps its parts apart", parts=name):
                        self.assertFalse(driver.overlaps(a, b), f"{a} over {b}")

                # At the list's end the free crate's button floats over its foot; the last prices stand above it.
                game.do("key Escape", "wait 1.5")
                for _ in range(40):
                    game.do(f"drag {width // 2} {height * 3 // 4} {width // 2} {height // 4}", "wait 0.3")
                game.do("wait 2", f"screenshot shop_end_{size}.png")
                things = game.dump()
                button = union_of(things, "/ScreenShop/Frame/SafeArea/BetweenBars/Body/ArrowDown/")
                prices = [thing["rect"] for thing in things if "/WidgetShopCurrencyAdvisor/Cards/" in thing["path"]
                          and thing["path"].endswith(("/Price/Default", "/Price/Unavailable"))]
                with self.subTest("the last prices scroll clear of the free crate's button"):
                    self.assertEqual(len(prices), 3, "the last row's prices are in view")
                    self.assertEqual([price for price in prices if driver.overlaps(price, button)], [])

    def test_a_quest_that_the_warp_finishes_is_ticked_clear_of_its_objective(self):
        for size, locale in SIZES:
            width, height = (int(side) for side in size.split("x"))
            later = driver.play_up_to("Stage/ShopWarpQuests", f"data_ticked_{size}", locale)
            with self.subTest(size=size), driver.Game("--size", size, "--locale", locale, "--now", later,
                                                      data=f"data_ticked_{size}") as game:
                open_shop(game)
                drag_to_middle(game, f"{WARPS}/Card00/Price/Default", width, height)
                game.do(f"tap {WARPS}/Card00/Price/Default", "wait-for TimeWarpPurchase/Price/Default 5", "wait 1.5",
                        f"screenshot ticked_{size}.png")
                things = game.dump()
                ticks = [thing for thing in things if thing["path"].endswith("/WillComplete")]
                self.assertTrue(ticks, "the warp finishes a quest")
                for tick in ticks:
                    row = tick["path"].rsplit("/", 1)[0]
                    for part in ("Description", "Progress", "Icon", "Portrait"):
                        found = [thing["rect"] for thing in things if thing["path"].startswith(f"{row}/{part}")]
                        self.assertFalse([rect for rect in found if driver.overlaps(rect, tick["rect"])],
                                         f"the tick at {tick['rect']} over the {part.lower()} of {row}")

    def test_the_lucky_coin_stands_under_the_quests(self):
        for size, locale in SIZES:
            # The quests of a festival, which its countdown pushes down.
            with driver.Game("--scene", "Stage/Festival/InFestival", "--now", "2027-01-06T12:00:00Z", "--size", size,
                             "--locale", locale, program="stage", data=f"data_festival_{size}") as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
                for lesson in ("TutorialFestival_00/Box", "TutorialFestival_01/Box"):
                    game.do(f"wait-for {lesson} 60", "wait 1.5", f'tap "{CONTINUE[locale]}"')
                game.do("wait 3", f"screenshot quests_{size}.png")
                quests = union_of(game.dump(), "/ScreenMap/Quests/QuestHUD/Grid/")
            # A lucky event in the city, which comes once the player is back on the map.
            data = f"data_lucky_{size}"
            with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-18T16:00:00Z", "--size", size,
                             "--locale", locale, program="stage", data=data) as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 60', 'tap "Akzeptieren"')
                game.do("wait 20")
            with driver.Game("--now", "2027-01-18T16:05:00Z", "--size", size, "--locale", locale, data=data) as game:
                game.do(f"wait-for {driver.WELCOME_BACK} 60", "wait 1")
                game.past_greetings()
                game.do("wait-for WidgetLuckyEventHUD/Button 120", "wait 1", f"screenshot lucky_{size}.png")
                coin = union_of(game.dump(), "/WidgetLuckyEventHUD/Button/")
            with self.subTest(size=size):
                self.assertFalse(driver.overlaps(coin, quests), f"the coin {coin} under the quests {quests}")

    def test_the_lucky_coin_and_its_call_to_tap_keep_off_the_businesses_names_and_buttons(self):
        for size, locale in SIZES + (("360x640", "en-US"),):
            width, height = (int(side) for side in size.split("x"))
            data = f"data_lucky_map_{size}_{locale}"
            with driver.Game("--scene", "Stage/LuckyMap", "--now", "2027-01-18T16:00:00Z", "--size", size,
                             "--locale", locale, program="stage", data=data) as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 60', 'tap "Akzeptieren"')
                game.do("wait 20")
            with driver.Game("--now", "2027-01-18T16:05:00Z", "--size", size, "--locale", locale, data=data) as game:
                game.do(f"wait-for {driver.WELCOME_BACK} 60", "wait 1")
                game.past_greetings()
                game.do("wait-for WidgetLuckyEventHUD/Button 120", "wait 1", f"screenshot lucky_map_{size}.png")
                # The map scrolls under the coin, which stays: up to the top of its range, then down in steps.
                for _ in range(2):
                    game.do(f"drag {width // 2} {height * 3 // 5} {width // 2} {height * 19 // 20}", "wait 0.3")
                looks = [game.dump()]
                for _ in range(6):
                    game.do(f"drag {width // 2} {height * 5 // 8} {width // 2} {height // 2}", "wait 0.3")
                    looks.append(game.dump())
            faults = set()
            for things in looks:
                # The coin as drawn, with its ring and its call to tap, but not its soft glow.
                coin = [thing["rect"] for thing in things if re.search(r"/WidgetLuckyEventHUD/Button/(Disc|Ring|Caption)$",
                                                                       thing["path"])]
                if not coin:
                    continue
                coin = driver.union(coin)
                # A card's names and numbers, and the faces of its buttons.
                faults |= {(thing["path"].split("/Panels/")[1], thing["text"]) for thing in things
                           if "/ScreenMap/Panels/" in thing["path"]
                           and (thing["text"] or thing["path"].endswith("/Default"))
                           and driver.overlaps(coin, thing["rect"])}
            with self.subTest(size=size, locale=locale):
                self.assertGreater(sum(1 for things in looks if any("/WidgetLuckyEventHUD/Button" in thing["path"]
                                                                    for thing in things)), 3, "the coin stays")
                self.assertEqual(sorted(faults), [])


unittest.main()
