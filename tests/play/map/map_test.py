"""The map: after the guided first start it shows the first lineage's city with its first business; the tabs switch
lineage and come back to the same place; a tab whose lineage is two steps away asks for the one before it; a tab
counts what the player holds of its city's currency; the numbers that rise from a business keep off its name and
level, and do not stay, nor do those that the second business delivers to the first; the glow of a
bought level leaves its card in sight; what the first business makes flies clear of its buy button, and of the
second's buy button and produce bar, also on a small window; the cards of bought levels fly clear of the business and
of the waiting lot's title; what the businesses deliver and the advisor cards that levels win fly under an open popup.
A buy button carries the price of a level, red where the player lacks a currency, and the number under a business's
name says that it is its level; each business shows its own product on its produce button; what a tab gains reads over
the icons that land on it; the figures that rise by the first business, and their icons, keep off each other, also
where what the second delivers reads in millions. In German, the quests call a business what the map calls it. Where
the lot above the third business waits for a rank, the map at the top of its range shows the lot's card whole, below
the quests and the arrow at a done quest's claim, on a small window, where the quests are taller, in both languages; so does the lot above the
fourth business, on a middling window too."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# The first business's panel, which the guided first start builds.
VENTURE = "WidgetBusinessMapEven/Card"
QUEST = "QuestHUD/Grid/Quest00"


# The texts that rise, as against those that fly from a truck's load or to it.
RISING = re.compile(r"/FlyoffManager/\w+/(FlyoffProfits|FlyoffLineageProfits|FlyoffTextUp)\w*/")
RAW_KEY = re.compile(r"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$")


class Map(driver.PlayTest):
    def assert_no_raw_keys(self, game):
        keys = [thing["text"] for thing in game.dump() if thing["text"] and RAW_KEY.match(thing["text"])]
        self.assertFalse(keys, "texts that show their key")

    def assert_numbers_off_the_name_and_level(self, things, card, numbers):
        labels = [thing["rect"] for thing in things
                  if thing["path"].endswith((f"{card}/Name", f"{card}/Milestone/Level"))]
        for number in numbers:
            for label in labels:
                self.assertFalse(driver.overlaps(number["rect"], label), f"{number} over {label}")

    def assert_no_number_left_on(self, game, card):
        things = game.dump()
        cards = [thing["rect"] for thing in things if thing["path"].endswith(card)]
        self.assertEqual(len(cards), 1)
        self.assertFalse([thing for thing in things if "/FlyoffManager/" in thing["path"] and thing["text"]
                          and driver.overlaps(thing["rect"], cards[0])])

    def panel_top(self, game):
        panels = [thing for thing in game.dump() if thing["path"].endswith(f"Panels/{VENTURE}")]
        self.assertTrue(panels, "the new venture's panel is on the map")
        return panels[0]["rect"][1]

    def test_a_fresh_start_shows_the_city_and_the_tabs_come_back_to_the_same_place(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab00 60", "wait 1", "screenshot map.png")
            # Up the column, to a place of the player's own.
            game.do("drag 270 300 270 600", "wait 2")
            place = self.panel_top(game)
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait 2", "screenshot lineage_01.png")
            self.assertFalse([thing for thing in game.dump() if thing["path"].endswith(f"Panels/{VENTURE}")],
                             "a lineage never opened shows no business")
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab00", "wait 0.8")
            self.assert_no_raw_keys(game)
            game.do("wait 1.2", "screenshot back.png")
            self.assertEqual(self.panel_top(game), place)
            # The way back from a city never opened: its own control, and the back key.
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait 2", "tap \"Back\"", "wait 2")
            self.assertEqual(self.panel_top(game), place)
            game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait 2", "key Escape", "wait 2")
            self.assertEqual(self.panel_top(game), place)

    def test_a_tab_two_steps_away_asks_for_the_lineage_before_it(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab02 60", "wait 1",
                    "tap WidgetLineageTabBar05/Tabs/Row/Tab02", "wait-for \"Open Frostvolt Fjord first!\" 2",
                    "screenshot unlock_first.png")
            self.assertTrue(game.find(f"Panels/{VENTURE}"), "the map stayed on its lineage")

    def test_a_tab_counts_what_the_player_holds_of_its_city_s_currency(self):
        tabs = "WidgetLineageTabBar05/Tabs/Row"
        count = f"{tabs}/Tab00/Active/Available/Count/Label"
        with driver.Game("--size", "540x960") as game:
            # The first delivery has landed, and the guided first level is still to buy: nothing else produces.
            game.onboard(through="TutorialBusinessProduce_00")
            game.do("wait-for TutorialBusiness00Upgrade_00/Interaction/Buy 30", "wait 1")
            held = int(game.text(count))
            self.assertGreater(held, 0)
            # A level costs its price in the city's currency, which the count follows.
            game.do("tap TutorialBusiness00Upgrade_00/Interaction/Buy", "wait 0.2")
            price = int(game.text("WidgetBusinessMapEven/Price/Cost/Rows/Lineage/Label"))
            game.do("wait 1.5")
            self.assertEqual(int(game.text(count)), held - price)
            # The next city holds none yet; the one after it is out of reach and counts nothing.
            self.assertEqual(game.text(f"{tabs}/Tab01/Inactive/Available/Count/Label"), "0")
            self.assertFalse([thing for thing in game.dump() if f"{tabs}/Tab02/" in thing["path"] and thing["text"]])

    def test_a_buy_button_shows_the_price_of_a_level_and_what_the_player_lacks(self):
        chips = "Buy/Content/Row/Cost"

        def shown(things, end):
            return [thing for thing in things if thing["path"].endswith(end)]

        with driver.Game("--size", "540x960") as game:
            # Before the first delivery the player holds no teapots: the button is grey, and its teapot chip red.
            game.onboard(through="TutorialIntro_04")
            game.do("wait 1")
            things = game.dump()
            self.assertTrue(shown(things, "Card/Buy/Unavailable"), "nothing to pay with yet")
            self.assertTrue(shown(things, f"{chips}/Lineage/Short"), "the teapots that it lacks")
            self.assertFalse(shown(things, f"{chips}/Lineage/Enough"))
            self.assertTrue(shown(things, f"{chips}/Soft/Enough"), "the cash that it holds")
            self.assertFalse(shown(things, f"{chips}/Soft/Short"))
            self.assertGreater(int(game.text(f"{chips}/Lineage/Label")), 0)
            self.assertGreater(int(game.text(f"{chips}/Soft/Label")), 0)
            self.assertTrue(shown(things, "Card/Milestone/Caption") and game.text("Card/Milestone/Caption") == "Level",
                            "the number under the name says what it is")

            # Once the delivery has landed the button is green, every chip is on its plain ground, and the price
            # shown while the button is pressed says what it is and reads as the chips do.
            steps = driver.ONBOARDING
            first, last = (max(i for i, step in enumerate(steps) if f"{name}/" in step) + 1
                           for name in ("TutorialIntro_04", "TutorialBusinessProduce_00"))
            game.do(*steps[first:last], "wait-for TutorialBusiness00Upgrade_00/Interaction/Buy 30", "wait 1")
            things = game.dump()
            self.assertFalse(shown(things, "Buy/Unavailable"))
            self.assertFalse([thing for thing in things if thing["path"].endswith("Short") and chips in thing["path"]])
            self.assertTrue(shown(things, f"{chips}/Lineage/Enough"))
            price = {kind: game.text(f"{chips}/{kind}/Label") for kind in ("Lineage", "Soft")}
            game.do("hold TutorialBusiness00Upgrade_00/Interaction/Buy 0.35")
            self.assertEqual(game.text("Price/Title"), "Price of a level")
            self.assertEqual({kind: game.text(f"Price/Cost/Rows/{kind}/Label") for kind in price}, price)

    def test_each_business_shows_what_it_makes_on_its_produce_button(self):
        with driver.Game("--scene", "Stage/TutorialsOutput", "--size", "540x960", program="stage") as game:
            driver.open_second_business(game)
            game.do("wait 3", "screenshot two.png")
            things = game.dump()
            icons = [thing["rect"] for thing in things
                     if thing["path"].endswith("Card/Maturation/Produce/Content/Row/Icon")]
            self.assertEqual(len(icons), 2)
            rows = driver.png_pixels("two.png")
            pictures = [[row[x:x + w] for row in rows[y:y + h]] for x, y, w, h in icons]
            # Both on the same green, so only the pictures themselves can tell them apart.
            sizes = {(len(picture), len(picture[0])) for picture in pictures}
            self.assertEqual(len(sizes), 1)
            differing = sum(a != b for first, second in zip(*pictures) for a, b in zip(first, second))
            self.assertGreater(differing, len(pictures[0]) * len(pictures[0][0]) / 5,
                               "a teapot shop and a chair shop each show their own product")

    def test_what_a_tab_gains_reads_over_the_icons_that_land_on_it(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait-for Panels/WidgetBusinessMapEven/Card/Buy 60")
            crossed = []
            for _ in range(40):
                game.do("wait 0.1")
                things = game.dump()
                # The dump runs from front to back.
                order = {id(thing): index for index, thing in enumerate(things)}
                icons = [thing for thing in things if thing["path"].endswith("FlyoffCurrency/Target/Icon")]
                for text in (thing for thing in things if "FlyoffTextUpGain" in thing["path"] and thing["text"]):
                    for icon in (icon for icon in icons if driver.overlaps(icon["rect"], text["rect"])):
                        crossed.append(text["text"])
                        self.assertLess(order[id(text)], order[id(icon)], f"{text} under {icon}")
            self.assertTrue(crossed, "no icon landed where the amount rose")

    def test_the_numbers_of_a_business_keep_off_its_name_and_level_and_go(self):
        card = f"Panels/{VENTURE}"
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do(f"wait-for {card}/Buy 60", "wait 1")
            seen = []
            for _ in range(3):
                game.do(f"tap {card}/Buy")
                for _ in range(4):
                    game.do("wait 0.15")
                    things = game.dump()
                    numbers = [thing for thing in things
                               if "/FlyoffManager/" in thing["path"] and thing["text"][:1] in "+-" and thing["text"]]
                    seen += numbers
                    self.assert_numbers_off_the_name_and_level(things, card, numbers)
            self.assertTrue(seen, "buying a level shows the levels gained")
            # Once they have risen, no number is left on the card.
            game.do("wait 3")
            self.assert_no_number_left_on(game, card)

    def test_the_glow_of_a_bought_level_leaves_the_card_in_sight(self):
        card = f"Panels/{VENTURE}"
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do(f"wait-for {card}/Buy 60", "wait 1")
            x, y, w, h = next(thing["rect"] for thing in game.dump() if thing["path"].endswith(card))

            def lightness(picture):
                rows = driver.png_pixels(picture)[y:y + h]
                return sum(sum(pixel) / 3 for row in rows for pixel in row[x:x + w]) / (w * h)

            game.do("screenshot before.png", f"tap {card}/Buy")
            before = lightness("before.png")
            # A rim glows round the card and fades; the card itself does not go dark under it.
            for step in range(1, 6):
                game.do("wait 0.06", f"screenshot glow{step}.png")
                self.assertGreater(lightness(f"glow{step}.png"), 0.8 * before, f"the card {step * 0.06:.2f} s on")

    def test_what_the_second_business_delivers_leaves_no_number_on_the_first(self):
        card = f"Panels/{VENTURE}"
        with driver.Game("--scene", "Stage/TutorialsOutput", "--size", "540x960", program="stage") as game:
            driver.open_second_business(game)
            game.do("wait-for TutorialOutput_00/Box/Step00/Continue 30", "wait 0.5",
                    "tap TutorialOutput_00/Box/Step00/Continue", "wait-for TutorialOutput_01/Interaction/Produce 15",
                    "wait 1", "tap TutorialOutput_01/Interaction/Produce")
            delivered = []
            for _ in range(40):
                game.do("wait 0.5")
                things = game.dump()
                numbers = [thing for thing in things if "/FlyoffManager/" in thing["path"] and thing["text"]]
                delivered += [number for number in numbers if "FlyoffLineageProfits" in number["path"]]
                self.assert_numbers_off_the_name_and_level(things, card, numbers)
                # They keep below the card of the business above, beside whose buy button a lesson's or a hint's
                # arrow stands.
                above = [thing["rect"] for thing in things if thing["path"].endswith("WidgetBusinessMapOdd/Card")]
                for number in (number for number in numbers if "FlyoffLineageProfits" in number["path"]):
                    for x, y, w, h in above:
                        self.assertGreaterEqual(number["rect"][1], y + h, f"{number} up by the card above")
                # Each delivery is followed by the next one, by hand, once the lessons are done.
                produce = [thing for thing in things if thing["tappable"]
                           and thing["path"].endswith("WidgetBusinessMapOdd/Card/Maturation/Produce/Default")]
                if produce and not [thing for thing in things if "/Tutorials/" in thing["path"]]:
                    game.do("tap WidgetBusinessMapOdd/Card/Maturation/Produce/Default")
            self.assertTrue(delivered, "the second business delivered levels to the first")
            game.do("wait 4")
            self.assert_no_number_left_on(game, card)

    def test_what_the_first_business_makes_flies_clear_of_its_buy_button(self):
        card = f"Panels/{VENTURE}"
        # On a small window the cards grow and stand closer to the buildings below them.
        for size, locale in (("540x960", "en-US"), ("360x640", "de-DE")):
            with self.subTest(size=size, locale=locale), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{size}") as game:
                window = tuple(int(side) for side in size.split("x"))
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                # The guided start leaves the business run by its advisor, which makes a batch every few seconds.
                for command in driver.ONBOARDING:
                    game.do(driver.moved(command, window))
                game.do(f"wait-for {card}/Buy 60", "wait 1")
                flown = 0
                for _ in range(30):
                    game.do("wait 0.2")
                    things = game.dump()
                    buy = driver.union([thing["rect"] for thing in things
                                        if f"{card}/Buy/" in thing["path"] and thing["rect"][2] > 0])
                    icons = [thing for thing in things if "/FlyoffManager/" in thing["path"]
                             and thing["path"].endswith("FlyoffCurrency/Target/Icon")]
                    flown += len(icons)
                    for icon in icons:
                        # The picture's middle half, without the clear margin round it.
                        x, y, w, h = icon["rect"]
                        body = [x + w / 4, y + h / 4, w / 2, h / 2]
                        self.assertFalse(driver.overlaps(body, buy), f"{icon} over the buy button at {buy}")
                self.assertGreater(flown, 0, "what was made flew to the city's counter")
                # With a second business, what the first makes rises from its building, under the card above it: its
                # amount and icon keep off every card's buy button and produce bar.
                driver.open_second_business(game, locale=locale, window=window)
                risen = 0
                for _ in range(40):
                    game.do("wait 0.2")
                    things = game.dump()
                    controls = [thing for thing in things if "/Panels/WidgetBusinessMap" in thing["path"]
                                and thing["path"].endswith(("/Card/Buy/Default", "/Card/Buy/Unavailable",
                                                            "/Card/Maturation"))]
                    rising = [thing for thing in things if "/FlyoffManager/" in thing["path"]
                              and "/FlyoffProfits" in thing["path"] and thing["rect"][2] > 0
                              and (thing["text"] or thing["path"].endswith("/Icon"))]
                    risen += len(rising)
                    for flyoff in rising:
                        for control in controls:
                            self.assertFalse(driver.overlaps(flyoff["rect"], control["rect"]),
                                             f"{flyoff} over {control}")
                self.assertGreater(risen, 0, "what the first business made rose from its building")

    def test_the_figures_that_rise_by_the_first_business_keep_apart(self):
        # Both businesses are tapped to produce whenever they wait: what the first makes rises from its building under
        # its icon, and what the second delivers to it, in millions, from beside the first's card, close by, where the
        # trucks drive with their loads.
        produce = [f"WidgetBusinessMap{side}/Card/Maturation/Produce/Default" for side in ("Even", "Odd")]
        for size, locale in (("360x640", "de-DE"), ("540x960", "en-US")):
            with self.subTest(size=size), driver.Game("--size", size, "--locale", locale, "--scene", "Stage/Deliveries",
                                                      program="stage", data=f"data_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                game.do(f"wait-for Panels/{VENTURE}/Buy 60", "wait 2")
                risen, met = 0, []
                for _ in range(100):
                    for button in produce:
                        game.ask(f"tap {button}")
                    game.do("wait 0.1")
                    things = game.dump()
                    # The figures, and the icons that rise over them, and the loads that the trucks carry.
                    rising = [thing for thing in things if RISING.search(thing["path"]) and thing["rect"][2] > 0
                              and (thing["text"] or thing["path"].endswith("/Icon"))]
                    loads = [thing for thing in things if thing["path"].endswith("WidgetMapTransport/Bubble/Label")]
                    risen += len([thing for thing in rising if "FlyoffLineageProfits" in thing["path"]])
                    for index, one in enumerate(rising):
                        for other in rising[index + 1:] + loads:
                            # A figure's own icon stands just over it.
                            own = one["path"].rsplit("/", 1)[0] == other["path"].rsplit("/", 1)[0] and abs(
                                driver.middle(one["rect"])[0] - driver.middle(other["rect"])[0]) < 2
                            if (one["text"] or other["text"]) and not own and driver.overlaps(one["rect"],
                                                                                               other["rect"]):
                                met.append((one["text"] or one["path"], other["text"] or other["path"]))
                self.assertGreater(risen, 0, "the second business delivered")
                self.assertEqual(met, [], "figures and icons on each other")

    def test_the_cards_of_bought_levels_fly_clear_of_the_business_and_the_lot_s_title(self):
        # The cards of the levels bought show once they have left the business's card, and come into the waiting lot's
        # bar from below its title.
        clear = (f"{VENTURE}/Name", f"{VENTURE}/Milestone/Level", f"{VENTURE}/Buy/Default",
                 "WidgetBusinessMapUnavailable/Card/Title")
        for size, locale in (("360x640", "de-DE"), ("540x960", "en-US")):
            with self.subTest(size=size, locale=locale), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                window = tuple(int(side) for side in size.split("x"))
                for command in driver.ONBOARDING:
                    game.do(driver.moved(command, window))
                game.do(f"wait-for {VENTURE}/Buy 60", "wait 4")
                cards, over = 0, []
                for _ in range(3):
                    game.do(f"tap {VENTURE}/Buy")
                    for _ in range(12):
                        game.do("wait 0.06")
                        things = game.dump()
                        cards += len([thing for thing in things if "/FlyoffAdvisorCard/" in thing["path"]])
                        for path in clear:
                            over += driver.flown_over(things, path, "/FlyoffAdvisorCard/")
                self.assertGreater(cards, 0, "the bought levels' cards flew")
                self.assertEqual(over, [], "cards over the business or the lot's title")

    def test_deliveries_keep_under_an_open_popup(self):
        with driver.Game("--size", "540x960") as game:
            # The guided start leaves the first business run by its advisor; its info opens over the map, just after
            # a level was bought, whose advisor card flies on to the lot that waits for levels.
            game.onboard()
            game.do(f"wait-for {VENTURE}/Buy 60", "wait 4", f"tap {VENTURE}/Buy", "wait 0.05", f"tap {VENTURE}/Info",
                    "wait-for PopupAdvisorInfo/Frame 10")
            flown, cards, over = 0, 0, []
            for step in range(24):
                game.do("wait 0.15", *(["screenshot under_popup.png"] if step == 2 else []))
                things = game.dump()
                flyoffs = [thing for thing in things if "/FlyoffManager/" in thing["path"]]
                flown += len(flyoffs)
                cards += len([thing for thing in flyoffs if "/FlyoffAdvisorCard/" in thing["path"]])
                over += driver.flown_over(things, "PopupAdvisorInfo/Frame")
            self.assertGreater(flown, 0, "the business delivered while the popup was open")
            self.assertGreater(cards, 0, "the bought level's advisor card flew")
            self.assertEqual(over, [], "flyoffs over the open popup")

    def test_quick_taps_during_slow_loads_leave_one_panel_for_the_business(self):
        Path("data").mkdir()
        Path("data/settings.ini").write_text("[content]\ndelay = *UI/Map/Widget*\ndelay_seconds = 1\n", encoding="utf-8")
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab00 90")
            for _ in range(2):
                game.do("tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait 0.2", "tap WidgetLineageTabBar05/Tabs/Row/Tab00",
                        "wait 0.2")
            game.do("wait 4", "screenshot slow_taps.png")
            panels = [thing for thing in game.dump() if thing["path"].endswith(f"Panels/{VENTURE}")]
            self.assertEqual(len(panels), 1, "one panel for the first business, however the loads came in")

    def test_the_map_in_german(self):
        with driver.Game("--size", "540x960", "--locale", "de-DE") as game:
            game.do("wait-for \"Akzeptieren\" 30", "tap \"Akzeptieren\"")
            game.onboard()
            game.do("wait-for WidgetLineageTabBar05/Tabs/Row/Tab00 60", "wait 2", "screenshot map_de.png",
                    "tap WidgetLineageTabBar05/Tabs/Row/Tab02", "wait-for \"Erst Frostvolt-Fjord eröffnen!\" 2",
                    "screenshot unlock_first_de.png", "tap WidgetLineageTabBar05/Tabs/Row/Tab01", "wait 2",
                    "screenshot lineage_01_de.png", "tap \"Zurück\"", "wait 0.8", "screenshot welcome_de.png")
            self.assert_no_raw_keys(game)
            game.do("wait 2")
            self.assertTrue(game.find(f"Panels/{VENTURE}"), "back on the first city")
            # The quest after the first hour's teapots calls a business what the locked lot calls it.
            lot = game.text("WidgetBusinessMapUnavailable/Card/Title")
            self.assertIn("Geschäft", lot)
            game.do(f"wait-for {QUEST}/Complete/Claim 120", "wait 1", f"tap {QUEST}/Complete/Claim",
                    "wait-for PopupCrateInfo/Frame/Body/Quest/Claim 10", "wait 1",
                    "tap PopupCrateInfo/Frame/Body/Quest/Claim",
                    "wait-for ScreenRewards/Next 10")
            while game.find("ScreenRewards/Next"):
                game.do("wait 1", "tap ScreenRewards/Next", "wait 1")
            game.do(f"wait-for {QUEST}/Description 30", "wait 1", "screenshot next_quest_de.png")
            self.assertIn("Geschäft", game.text(f"{QUEST}/Description").replace("\n", " "))


    def test_the_lot_that_waits_for_a_rank_shows_below_the_quests_at_the_top_of_the_map(self):
        # The lot above the third business, which opens at rank 4, and the one above the fourth, at rank 6.
        for scene, rank, size, locale in (("ThirdBusiness", "4", "360x640", "en-US"),
                                          ("ThirdBusiness", "4", "360x640", "de-DE"),
                                          ("FourthBusiness", "6", "540x960", "en-US"),
                                          ("FourthBusiness", "6", "360x640", "de-DE")):
            data = f"data_lot_{scene}_{size}_{locale}"
            with driver.Game("--scene", f"Stage/{scene}", "--size", size, "--locale", locale, program="stage",
                             data=data) as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 20', 'tap "Akzeptieren"')
                game.do("wait-for HUD 60", "wait 8")
            # The next start opens the map at the top of its range, at the lot.
            with driver.Game("--size", size, "--locale", locale, "--now", "2027-01-05T13:00:00Z", data=data) as game:
                game.do("wait-for HUD 60", "wait 5")
                game.close_popups()
                # A new rank may have left the map at its foot: the player drags it down as far as it goes.
                width, height = (int(side) for side in size.split("x"))
                for _ in range(3):
                    game.do(f"drag {width // 2} {height // 3} {width // 2} {height * 5 // 6}", "wait 1")
                game.do("wait 2", f"screenshot lot_{scene}_{size}_{locale}.png")
                # The arrow bobs: a few looks catch it at its lowest.
                shown = []
                for _ in range(6):
                    shown.append(game.dump())
                    game.do("wait 0.15")
            with self.subTest(scene=scene, size=size, locale=locale):
                things = shown[0]
                lot = [thing["rect"] for thing in things if thing["path"].endswith("WidgetBusinessMapUnavailable/ByRank")]
                self.assertTrue(lot, "the lot's card is in sight")
                quests = driver.union([thing["rect"] for thing in things
                                       if re.search(r"QuestHUD/Grid/Quest\d+$", thing["path"])])
                self.assertGreaterEqual(lot[0][1], quests[1] + quests[3], f"{lot[0]} under the quests {quests}")
                self.assertIn(rank, [thing["text"] for thing in things
                                    if thing["path"].endswith("WidgetBusinessMapUnavailable/ByRank/Rank/Label")])
                arrows = [thing["rect"] for dump in shown for thing in dump
                          if thing["path"].endswith("WidgetHintUp/Prompt/Bob/Arrow")]
                self.assertEqual([arrow for arrow in arrows if driver.overlaps(arrow, lot[0])], [])

unittest.main()
