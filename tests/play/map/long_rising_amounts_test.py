"""What the businesses make rises over the city as amounts that stay readable: on a small window and on a larger one, in
English and in German, from a fresh start through the first ranks, played by the test player, no rising amount lies
over a card's name, level, price or button, nor over the tip strip's text, and none of the goods that fly to their
counter is drawn over an amount's figures, nor does a price paid fall onto a card, a delivery's figure show over a
card's words or a truck's load show over one, nor do the goods of a quick run of deliveries heap over the
business, nor does a rising amount lie over or under the arrow of a hint, nor, while a lesson shows, under its card
or arrow, nor under the pitch button, its pill or the purchase-amount toggle, nor over the load of a truck; and no two
rising amounts stand on each other, on the map or on a screen."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

# What a card, a lot's card and the tip strip say, which no rising amount may cover.
SAID = re.compile(r"/Panels/WidgetBusinessMap\w*/Card/(Name|Milestone/Level|Milestone/Caption|Buy/.*|"
                  r"Maturation/Produce/.*|Reward/Claim/.*)$|/HintBanner/Card/Tip$|"
                  r"/Panels/WidgetBusinessMapUnavailable/Card/(Title|ByCurrency/Bar/Label|ByRank/.*)$")
FLYOFFS = "/FlyoffManager/"
# The goods on their way to their counter, which fly in the panels of the map and of the screens; what flies to the top
# bar flies above all of them.
GOODS = re.compile(r"/FlyoffManager/(Map|Screen)/FlyoffCurrency\w*/Target/Icon$")
# The goods in the map's panel, which a quick run of deliveries from the first business would heap over it: the panel
# takes no more than these of one kind at once (the flyoff manager's `m_count_max_map`).
GOODS_ON_THE_MAP = re.compile(r"/FlyoffManager/Map/FlyoffCurrency\w*/Target/Icon$")
MOST_GOODS_ON_THE_MAP = 3
# What the cycles of the businesses bring rises from their buildings and beside their cards, and stands by the city's
# counter that it goes to.
INCOME = ("/FlyoffProfits/", "/FlyoffProfitsCrit/", "/FlyoffLineageProfits/", "/FlyoffLineageProfitsCrit/",
          "/FlyoffTextUpGain/")
# What a level costs falls from above its card, and the levels bought rise there: neither may cover a card either.
PAID = ("/FlyoffTextUpDecrease/", "/FlyoffTextUpIncrease/")
# A delivery's figure on its way from a business's bar to its truck, and from the truck into the bar of the business
# that it feeds: it shows only off the cards, where it would stand on the bar's own figure or the card's name.
DELIVERY = ("/FlyoffTransport/", "/FlyoffText/")
CARD_TEXT = re.compile(r"/Panels/WidgetBusinessMap\w*/Card/")
# What a truck carries, in a pill over it while the player is new to deliveries: it rides under the cards.
TRUCK_PILL = "/WidgetMapTransport/Bubble/Label"
# The arrow of a hint, whose head no amount may cover nor lie under.
ARROW = re.compile(r"/Hints/WidgetHint\w*/Prompt(/.*)?$")
# What a lesson draws over the map: its card and the arrow that points. The ring round what it points at is a thin
# line, which amounts that rise from or beside what it rings may cross and still be read.
LESSON = re.compile(r"/Tutorials/\w+/(Box|Interaction\d*/Arrow/Bob/Sprite)$")
# The buttons that stand over the foot of the map: the pitch button with its pill and the purchase-amount toggle, which
# are drawn over what rises there.
FOOT = re.compile(r"/WidgetLineageTabBar\d+/(Bidding|Toggle|Back)(/.*)?$")
# What covers the map of a city not opened yet: its card and its investor, over which nothing of the city it covers
# may be read.
LOCKED_CITY = re.compile(r"/WidgetLineageLocked/(Card/Face|WidgetLineage\w+Vorsk/(Bubble|Portrait|NameCard))$")
# Steps of play once the player has reached the second rank, where several businesses earn at once.
STEPS_AT_RANK_TWO = 300


def amounts_in(things):
    return [thing for thing in things if thing["text"] and any(kind in thing["path"] for kind in INCOME + PAID)]


def on_each_other(things):
    """The pairs of rising amounts that stand on each other, on a map or a screen that no popup or lesson covers."""
    if any("/Popups/" in thing["path"] or "/Tutorials/" in thing["path"] for thing in things):
        return set()
    amounts = amounts_in(things)
    return {tuple(sorted((amount["text"], other["text"]))) for index, amount in enumerate(amounts)
            for other in amounts[index + 1:] if driver.overlaps(amount["rect"], other["rect"])}


def lasting_on_each_other(game, things):
    """The rising amounts that stand on each other in `things` and still do a tenth of a second later. Where one sets
    out just as the other ends its rise, the popping one and the faded one may touch for a frame, unreadable neither;
    one shown where it was to wait or to stay unseen stands on the other for much of its rise."""
    found = on_each_other(things)
    if not found:
        return set()
    game.do("wait 0.1")
    return {("amounts", *pair, "on each other") for pair in found & on_each_other(game.dump())}


def covered(things):
    """The rising amounts that a lesson's card or arrow is drawn over, whole or in part, those that stand on a
    truck's load or by a hint's arrow, those that the pitch button, its pill or the purchase-amount toggle is drawn
    over, and those that show over the card or the investor of a city not opened yet, on a map that no popup covers."""
    if any("/Popups/" in thing["path"] for thing in things):
        return []
    front = {id(thing): index for index, thing in enumerate(things)}
    found = []
    for amount in amounts_in(things):
        kind = amount["path"].split(FLYOFFS)[1]
        found += [(kind, amount["text"], "under", lesson["path"].split("/Tutorials/")[-1]) for lesson in things
                  if LESSON.search(lesson["path"]) and front[id(lesson)] < front[id(amount)]
                  and driver.overlaps(amount["rect"], lesson["rect"])]
        found += [(kind, amount["text"], "on the load", pill["text"]) for pill in things if pill["text"]
                  and pill["path"].endswith(TRUCK_PILL) and driver.overlaps(amount["rect"], pill["rect"])]
        found += [(kind, amount["text"], "by", arrow["path"].split("/Hints/")[-1]) for arrow in things
                  if ARROW.search(arrow["path"]) and driver.overlaps(amount["rect"], arrow["rect"])]
        found += [(kind, amount["text"], "under", part["path"].split("/WidgetLineageTabBar")[-1]) for part in things
                  if FOOT.search(part["path"]) and front[id(part)] < front[id(amount)]
                  and driver.overlaps(amount["rect"], part["rect"])]
        found += [(kind, amount["text"], "over the locked city", part["path"].split("/WidgetLineageLocked/")[-1])
                  for part in things
                  if LOCKED_CITY.search(part["path"]) and driver.overlaps(amount["rect"], part["rect"])]
    return found


def faults(things):
    """What rises over what a card or the strip says, and the icons and the hint's arrow over a rising amount, on a
    map that no popup or lesson covers; and what `covered` finds."""
    if any("/Popups/" in thing["path"] or "/Tutorials/" in thing["path"] for thing in things):
        return covered(things)
    amounts = amounts_in(things)
    said = [thing for thing in things if thing["text"] and SAID.search(thing["path"])]
    # A dump lists what is drawn in front first: an icon drawn behind an amount leaves its figures to read.
    front = {id(thing): index for index, thing in enumerate(things)}
    icons = [thing for thing in things
             if not thing["text"] and GOODS.search(thing["path"])]
    found = []
    for amount in amounts:
        kind = amount["path"].split(FLYOFFS)[1]
        found += [(kind, amount["text"], "covers", text["path"].split("/Panels/")[-1], text["text"])
                  for text in said if driver.overlaps(amount["rect"], text["rect"])]
        found += [(kind, amount["text"], "under", icon["path"].split(FLYOFFS)[-1]) for icon in icons
                  if front[id(icon)] < front[id(amount)] and driver.overlaps(amount["rect"], icon["rect"])]
    for delivery in (thing for thing in things if thing["text"] and any(kind in thing["path"] for kind in DELIVERY)):
        found += [("delivery", delivery["text"], "over", text["path"].split("/Panels/")[-1], text["text"])
                  for text in things if text["text"] and CARD_TEXT.search(text["path"])
                  and driver.overlaps(delivery["rect"], text["rect"])]
    for pill in (thing for thing in things if thing["text"] and thing["path"].endswith(TRUCK_PILL)):
        found += [("truck", pill["text"], "over", text["path"].split("/Panels/")[-1], text["text"]) for text in said
                  if front[id(pill)] < front[id(text)] and driver.overlaps(pill["rect"], text["rect"])]
    return found + covered(things)


class RisingAmounts(driver.PlayTest):
    maxDiff = None

    def test_no_rising_amount_covers_a_card_or_the_tip_nor_lies_under_an_icon_an_arrow_or_a_lesson(self):
        for size, locale in (("360x640", "de-DE"), ("360x640", "en-US"), ("540x960", "en-US"), ("540x960", "de-DE")):
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(size=size, locale=locale), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{size}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING:
                    game.do(driver.moved(command, (width, height)))
                someone = player.Player(game, locale, width=width, photograph=False)
                found, income, after, heaps = [], set(), [], []

                def look():
                    found.extend(faults(someone.shown))
                    found.extend(lasting_on_each_other(game, someone.shown))
                    goods = sum(1 for thing in someone.shown if GOODS_ON_THE_MAP.search(thing["path"]))
                    if goods > MOST_GOODS_ON_THE_MAP:
                        heaps.append(goods)
                    income.update(thing["text"] for thing in someone.shown
                                  if thing["text"] and any(kind in thing["path"] for kind in INCOME))
                    if (someone.rank() or 0) >= 2:
                        after.append(1)
                    return len(after) > STEPS_AT_RANK_TWO

                someone.play_until(look, minutes=60)
                # The city earned all along, from several businesses.
                self.assertGreater(len(income), 20, sorted(income))
                self.assertEqual(sorted(set(found)), [])
                self.assertEqual(heaps, [], "goods heaped on the map")


if __name__ == "__main__":
    unittest.main()
