"""On a small phone's window the texts are drawn as large on the screen as on a middling one, where the design alone
would make them a third smaller; a large window keeps them at their design size. The business info popup shows texts of
its own lines and headings; their letters are measured in the screenshots. The descriptions that live in fixed boxes get
the room to show at that size, and nothing in the popups runs into its neighbour. So do the perks and the badges of an
advisor just won, in both languages (and on a large window the next level's perk as large as the first), with the note on what its upgrade still needs beside the card, the names on a
summary's small cards, the call to rank up under the rank badge, which keeps clear of the counters and of a screen's
title, and inside a lesson's ring all through its pulse, the rank-up offer and the board's points gained, and, in both languages, the names of a pack's offers, where a
long German word breaks at its soft hyphen, the map's tip strip (beside the bidding game's button too) and the first hour's quest and its rank, locked lot and
its currency (at a middling size too), advisor note and perk (in German as large as in English), settings subtitle,
cloud and legal buttons, the face picker's subtitle on one line and its faces, which take its height on a larger window, the pitches of the ventures to choose from, and the
address of a legal page that nothing can open, which wraps and rises over none of the controls. The texts that rise over
the map keep clear of the screen's edges and of the price of a level, a screen's title keeps clear of the rank badge
above it, and the call to go on keeps clear of the advisors that a new rank brings. The stamp in the film of the first
deal speaks the language of play, the lines of a venture's intro point up at its plot, and the logos of the
ventures on offer keep inside their wells, clear of their names. The time left of a pack on offer stands above its
button's name, and that of a boost over it, clear of the buttons beside. In the shop the advisor offers keep their
badges and names readable, apart and off the face, the subtitle keeps clear of the VIP badge, a pack's price and
crates keep their colours, a time warp shows its kind and length above its price, the VIP club's perks keep above its
time left, and the festival's pass banner keeps below its buttons. The badges of the small advisor cards of a summary,
the collection and the advisor's popup keep a readable size, apart from each other and off the face, as does the bar
of cards held, and the popup's
information button off the card's rarity; so do the collection's sort caption, a locked card's note and the rarity on
the popup's strip; the arrow of the idle hint at the first business's produce button leaves the business's name,
level and face in sight, at a middling size too, and a business's level keeps apart from its caption at every length, in
readable letters on a small window, and at the lengths of the first ranks on a middling one. The quest's popup keeps the row of its quest clear of its button under it, and
clear of the lists above it where the crate holds advisors of a rarity. The pitch's bidders keep a margin above the
window's foot, and the winner's banner above the speaker's face, and the board's last lesson leaves the board's title and rows in sight. The collection's lesson rings
the advisor's upgrade button, lower on a small window, with a ring that reads on the popup's cream."""

import itertools
import os
import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TEXTS = ("Collect more cards to upgrade.", "Price of a level", "Bonuses")
# Descriptions in the business info popup, by the end of their paths.
DESCRIPTIONS = ("Progress/Perks/Current/Row/Description", "Top/Makes/NotAutomated")
# The smallest height of a capital letter at 360x640 that a player reads without effort, in pixels.
READABLE = 10
# Texts of the advisors' screens, by the end of their paths, whether only their dark ink counts, and how many pixels
# of their sides are left out: the collection's sort caption, a locked card's note, whose label reaches the card's
# frame, the rarity in white letters on its strip in an advisor's popup, clear of the strip's round ends, and the note
# beside the popup's card where it takes three lines.
ADVISOR_TEXTS = {"collection": (("Tools/SortCaption", False, 0), ("WidgetAdvisorCollection/Mystery/Caption", False, 3)),
                 "popup": (("PopupAdvisorInfo/Frame/Body/RarityStrip/Label", False, 6),),
                 "flavour": (("CardSlot/Card/Flavor", False, 0),)}


def ink_height(picture, rect):
    """How tall what differs from the ground at the corners of `rect` in the picture is, in pixels."""
    x, y, width, height = rect
    found = subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-fuzz", "25%", "-trim",
                            "-format", "%h", "info:"],
                           capture_output=True, encoding="utf-8", check=True)
    return int(found.stdout)


def scroll_to_middle(game, path, width, height):
    """Drags the list upwards in short steps until the thing at `path` stands in the window's middle."""
    for _ in range(30):
        found = game.find(path)
        if found and height / 4 < found[0]["rect"][1] < height * 5 / 8:
            break
        game.do(f"drag {width // 2} {height * 3 // 4} {width // 2} {height * 9 // 16}", "wait 0.7")
    game.do("wait 1")


def grey_rows(picture, rect):
    x, y, width, height = (int(round(value)) for value in rect)
    words = subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-colorspace", "Gray",
                            "-depth", "8", "-compress", "none", "pgm:-"],
                           capture_output=True, check=True).stdout.split()
    columns, values = int(words[1]), [int(word) for word in words[4:]]
    return [values[start:start + columns] for start in range(0, len(values), columns)]


def colours(picture, rect):
    """The colours of the pixels in `rect`, as (red, green, blue)."""
    x, y, width, height = (int(round(value)) for value in rect)
    words = subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
                            "-compress", "none", "ppm:-"], capture_output=True, check=True).stdout.split()
    values = [int(word) for word in words[4:]]
    return list(zip(values[0::3], values[1::3], values[2::3]))


def first_letter_height(picture, rect, darker=False):
    """How tall the first letter of the first line of text in `rect` is, in pixels: for a capital, its cap height. With
    `darker`, only what is darker than the ground counts: the letters themselves, and not a lighter outline round them
    (on a ground near their own shade)."""
    rows = grey_rows(picture, rect)
    edge = sorted(rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows])
    ground = edge[len(edge) // 2]
    ink = [[ground - value > 10 if darker else abs(value - ground) > 60 for value in row] for row in rows]
    inked = [any(row) for row in ink]
    if not any(inked):
        return 0
    top = bottom = inked.index(True)
    while bottom < len(ink) and inked[bottom]:
        bottom += 1
    columns = [any(ink[row][column] for row in range(top, bottom)) for column in range(len(ink[0]))]
    left = right = columns.index(True)
    while right < len(columns) and columns[right]:
        right += 1
    letter = [row for row in range(top, bottom) if any(ink[row][left:right])]
    return letter[-1] - letter[0] + 1


def left_letter_height(picture, rect):
    """How tall the leftmost letter in `rect` is, in pixels: for a capital, its cap height. Ink that reaches into the
    box from a text above it, further to the right, does not count."""
    rows = grey_rows(picture, rect)
    edge = sorted(rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows])
    ground = edge[len(edge) // 2]
    ink = [[abs(value - ground) > 60 for value in row] for row in rows]
    columns = [any(row[column] for row in ink) for column in range(len(ink[0]))]
    if not any(columns):
        return 0
    left = right = columns.index(True)
    while right < len(columns) and columns[right]:
        right += 1
    letter = [row for row in range(len(ink)) if any(ink[row][left:right])]
    return letter[-1] - letter[0] + 1


def ink_bands(picture, rect):
    """The heights of the runs of rows with ink in `rect` that free rows part: those of the lines of a text."""
    rows = grey_rows(picture, rect)
    edge = sorted(rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows])
    ground = edge[len(edge) // 2]
    inked = "".join("#" if any(abs(value - ground) > 60 for value in row) else "." for row in rows)
    return [len(band) for band in inked.split(".") if band]


def clear_rows_below(picture, above, below):
    """How many rows of the screen lie free of ink between the foot of the rectangle `above` and the first letters of
    the text in `below`, where the two share columns."""
    left, right = max(above[0], below[0]), min(above[0] + above[2], below[0] + below[2])
    top, bottom = above[1] + above[3], below[1] + below[3]
    rows = grey_rows(picture, (left, top, right - left, bottom - top))
    edge = sorted(rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows])
    ground = edge[len(edge) // 2]
    inked = [any(abs(value - ground) > 60 for value in row) for row in rows]
    return inked.index(True) if any(inked) else len(rows)


def between_round_ends(things, badge_end):
    """The rows of the label of the badge whose path ends so, between the round ends of the badge, whose rim runs
    round the label's corners."""
    badge = driver.union([thing["rect"] for thing in things if thing["path"].endswith(badge_end)])
    _, y, _, height = rect_of(things, f"{badge_end}/Label")
    ends = badge[3] // 2
    return [badge[0] + ends, y, badge[2] - 2 * ends, height]


def without_soft_hyphens(text):
    """A text as it reads on one line: a soft hyphen shows only where a line breaks."""
    return text.replace("\u00ad", "")


def business_info(size, locale="en-US"):
    """The screenshot of the business info popup at `size`, and what it shows."""
    picture = f"business_info_{locale}_{size}.png"
    with driver.Game("--size", size, "--locale", locale, "--scene", "Stage/BusinessInfo", program="stage",
                     data=f"data_{locale}_{size}") as game:
        if locale == "de-DE":
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
        game.do("wait-for PopupBusinessInfo/Frame/Body/Top/Advisor 30", "wait 1", f"screenshot {picture}")
        return picture, game.dump()


def heights(picture, things):
    """The height on the screen of each text of TEXTS."""
    rects = {thing["text"]: thing["rect"] for thing in things if thing["text"] in TEXTS}
    return {text: ink_height(picture, rect) for text, rect in rects.items()}


def crowded(things, inside):
    """The pairs of texts under `inside` whose boxes share some area."""
    texts = [thing for thing in things if thing["text"] and f"/{inside}/" in thing["path"]]
    return [(a["text"], b["text"]) for index, a in enumerate(texts) for b in texts[index + 1:]
            if driver.overlaps(a["rect"], b["rect"])]


face_of = driver.face_of


def rect_of(things, path_end):
    found = [thing["rect"] for thing in things if thing["path"].endswith(path_end) and thing["text"]]
    assert found, f"{path_end} shows no text"
    return found[0]


def rect_of_any(things, path_end):
    """The rectangle of what the path ends with, text or not."""
    found = [thing["rect"] for thing in things if thing["path"].endswith(path_end)]
    assert found, f"{path_end} is not on screen"
    return found[0]


def head_faults(things, card):
    """The calls to upgrade, of the cards whose paths end with `card`, that cover the top of the head on the card they
    stand on: a quarter down its picture (a hat may rise above it), which is square and drawn whole in the middle of
    the portrait's box. Cards of one row share their paths, so each badge goes with the portrait under its middle."""
    portraits = [thing["rect"] for thing in things if thing["path"].endswith(f"{card}/Portrait")]
    faults = []
    for badge in (thing for thing in things if thing["path"].endswith((f"{card}/CanUpgrade", f"{card}/Maxed"))):
        x = driver.middle(badge["rect"])[0]
        for portrait in (rect for rect in portraits if rect[0] <= x <= rect[0] + rect[2]):
            side = min(portrait[2], portrait[3])
            head = [portrait[0] + (portrait[2] - side) // 2, portrait[1] + (portrait[3] - side) // 2 + side // 4,
                    side, side // 5]
            if driver.overlaps(badge["rect"], head):
                faults.append(f"{badge['path'].rsplit('/', 1)[1]} at {badge['rect']} on the head at {head}")
    return faults


class SmallWindow(driver.PlayTest):
    def test_texts_keep_a_readable_size(self):
        shown = {size: business_info(size) for size in ("540x960", "360x640", "1080x1920")}
        middling, small, large = (heights(*shown[size]) for size in ("540x960", "360x640", "1080x1920"))
        self.assertEqual(set(middling), set(TEXTS))
        for text in TEXTS:
            with self.subTest(text, middling=middling[text], small=small[text], large=large[text]):
                # The design alone would give two thirds of the middling height.
                self.assertGreaterEqual(small[text], middling[text] * 0.85)
                self.assertAlmostEqual(large[text], middling[text] * 2, delta=middling[text] * 0.2)
        picture, things = shown["360x640"]
        for description in DESCRIPTIONS:
            with self.subTest(description):
                self.assertGreaterEqual(first_letter_height(picture, rect_of(things, description)), READABLE)
        # The bonuses' names, where the German ones are long single words.
        shown["de-DE 360x640"] = business_info("360x640", "de-DE")
        for name, (picture, things) in ((name, shown[name]) for name in ("360x640", "de-DE 360x640")):
            bonuses = [thing for thing in things if "/Bonuses/Grid/" in thing["path"] and thing["path"].endswith("/Name")]
            self.assertEqual(len(bonuses), 5)
            for bonus in bonuses:
                with self.subTest(bonus["text"], name=name):
                    self.assertGreaterEqual(first_letter_height(picture, bonus["rect"]), READABLE)
        for size, (_, things) in shown.items():
            with self.subTest("no texts run into each other", size=size):
                self.assertEqual(crowded(things, "PopupBusinessInfo"), [])

    def test_the_offers_of_a_pack_keep_apart_and_name_themselves_readably(self):
        # The pack's name, and the name of its upgrade funds: a single long word in German.
        shown = {"en-US": ("Founder's Kit", "Upgrade Funds"), "de-DE": ("Gründerpaket", "Fördermittel")}
        for locale, (pack, funds) in shown.items():
            for size in ("540x960", "360x640", "1080x1920"):
                picture = f"featured_{locale}_{size}.png"
                with driver.Game("--size", size, "--locale", locale, "--scene", "Stage/ShopFeatured", program="stage",
                                 data=f"data_{locale}_{size}") as game:
                    if locale == "de-DE":
                        game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
                    game.do(f'wait-for "{pack}" 30', "wait 1.5", f"screenshot {picture}")
                    things = game.dump()
                names = [thing for thing in things if thing["text"] and "/Contents/" in thing["path"]]
                self.assertIn(funds, [without_soft_hyphens(thing["text"]) for thing in names])
                with self.subTest(locale=locale, size=size):
                    self.assertEqual(crowded(things, "Contents"), [])
                # The offers' names, and the time warp's name and kind, in the pack's smaller layout.
                for name in (thing for thing in names if thing["path"].endswith(("/Name", "/Description"))):
                    with self.subTest(name["text"], locale=locale, size=size):
                        self.assertGreaterEqual(first_letter_height(picture, name["rect"]), READABLE)

    def test_a_won_advisor_s_perks_keep_a_readable_size(self):
        # A business's advisor that now works on its own, the same at a new level, and one whose next level is stronger.
        perks = {}
        for locale, consent in (("de-DE", ['wait-for "Akzeptieren" 10', 'tap "Akzeptieren"']), ("en-US", [])):
            with driver.Game("--size", "360x640", "--locale", locale, "--scene", "Stage/RewardsBusinessAdvisor",
                             program="stage", data=f"data_{locale}") as game:
                game.do(*consent)
                for card in ("first_cards", "level_up", "stronger"):
                    picture = f"{card}_{locale}.png"
                    game.do("wait-for WidgetRewardAdvisor/Card 30", "wait 4", f"screenshot {picture}")
                    things = game.dump()
                    perks[card, locale] = first_letter_height(picture, rect_of(things, "Details/Perk/Description"))
                    with self.subTest(card, locale=locale):
                        self.check_won_advisor(picture, things, card, locale)
                    game.do("tap ScreenRewards/Next", "wait-gone ScreenRewards/Next 5")
        # The perk's description keeps its letters' size in German too, whose words take a line more.
        for card in ("first_cards", "level_up", "stronger"):
            with self.subTest("the German perk as large as the English", card=card):
                self.assertGreaterEqual(perks[card, "de-DE"], max(READABLE, perks[card, "en-US"] - 1))

    def check_won_advisor(self, picture, things, card, locale):
        # The number of copies stands over the card's corner on purpose.
        self.assertEqual(crowded([thing for thing in things if not thing["path"].endswith("Card/Amount")],
                                 "WidgetRewardAdvisor"), [])
        if card == "first_cards":
            # The cards are there, the funds are not: the note that says so stands clear of the card, its portrait,
            # name and badges, and of the number of copies.
            note = rect_of(things, "Card/Advisor/UpgradeAvailable/Mark")
            self.assertGreaterEqual(first_letter_height(picture, note), READABLE)
            covered = [thing["path"] for thing in things if "/WidgetRewardAdvisor/Card/" in thing["path"]
                       and not thing["path"].endswith(("/Glow", "/UpgradeAvailable/Mark"))
                       and driver.overlaps(thing["rect"], note)]
            self.assertEqual(covered, [])
        # The badges are judged by their longer German words.
        if locale != "de-DE":
            return
        if card == "stronger":
            # The badge of its new perk, in the room beside the card.
            badge = driver.union([thing["rect"] for thing in things
                                  if thing["path"].endswith("WidgetRewardAdvisor/Card/NewPerks")])
            self.assertGreaterEqual(first_letter_height(
                picture, between_round_ends(things, "WidgetRewardAdvisor/Card/NewPerks")), READABLE)
            card_rect = driver.union([thing["rect"] for thing in things
                                      if thing["path"].endswith("WidgetRewardAdvisor/Card/Advisor")])
            self.assertFalse(driver.overlaps(badge, card_rect), f"the badge {badge} covers the card")
            return
        self.assertGreaterEqual(first_letter_height(picture, rect_of(things, "Card/Auto/Label")), READABLE)
        # The large card's badges along its top, and its level under it. (The legendary card's sparkles stand too near
        # its badges to measure them.) The round ends may cut into the first letter: a badge of one line is measured by
        # its tallest letters.
        badges = [badge for badge in ("Card/Advisor/Level", "Card/Advisor/New", "Card/Advisor/CanUpgrade",
                                      "WidgetRewardAdvisor/Card/Level")
                  if any(thing["path"].endswith(f"{badge}/Label") for thing in things)]
        # The first cards show them all; the next ones have no more to upgrade with.
        self.assertEqual(len(badges), 4 if card == "first_cards" else 3)
        for badge in badges:
            with self.subTest(badge):
                self.assertGreaterEqual(max(ink_bands(picture, between_round_ends(things, badge))), READABLE)
        # The pills of the card's badges keep apart, the call to upgrade also at the top of its pulse, an eighth
        # larger than at rest.
        pills = {badge: rect_of_any(things, f"Card/Advisor/{badge}")
                 for badge in ("Level", "New", "CanUpgrade", "Maxed")
                 if any(thing["path"].endswith(f"Card/Advisor/{badge}/Label") for thing in things)}
        if "CanUpgrade" in pills:
            x, y, w, h = pills["CanUpgrade"]
            pills["CanUpgrade"] = [x - w / 16, y - h / 16, w * 9 / 8, h * 9 / 8]
        names = sorted(pills)
        self.assertEqual([(a, b) for index, a in enumerate(names) for b in names[index + 1:]
                          if driver.overlaps(pills[a], pills[b])], [])

    def test_a_won_advisor_s_next_perk_reads_as_large_as_its_perk(self):
        # The German description of the first cards' perks takes three lines in both rows on a large window, and four
        # on a small one.
        for size in ("1080x1920", "360x640"):
            with self.subTest(size=size), driver.Game("--size", size, "--locale", "de-DE", "--scene",
                                                      "Stage/RewardsBusinessAdvisor", program="stage",
                                                      data=f"data_{size}") as game:
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"', "wait-for WidgetRewardAdvisor/Card 30",
                        "wait 4", f"screenshot next_perk_{size}.png")
                things = game.dump()
                now, next_level = (rect_of(things, f"Details/{row}/Description") for row in ("Perk", "PerkNext"))
                self.assertEqual(now[3], next_level[3])
                self.assertGreaterEqual(first_letter_height(f"next_perk_{size}.png", next_level),
                                        first_letter_height(f"next_perk_{size}.png", now) - 1)
                self.assertEqual(crowded([thing for thing in things if not thing["path"].endswith("Card/Amount")],
                                         "WidgetRewardAdvisor"), [])

    def test_the_lines_of_a_venture_s_intro_point_at_its_plot(self):
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/ChooseBusiness",
                         program="stage") as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"', "wait-for Stage/Intro/Line00/Label 30", "wait 1.5")
            shown = [game.dump()]
            game.do("tap 180 480", "wait-for Stage/Intro/Line01/Label 5", "wait 0.6")
            shown.append(game.dump())
        for line, things in zip(("Line00", "Line01"), shown):
            with self.subTest(line):
                bubble = rect_of_any(things, f"Stage/Intro/{line}")
                tail = rect_of_any(things, f"Stage/Intro/{line}/Tail")
                lot = rect_of_any(things, "Stage/Intro/Plot/Lot")
                # Out of the bubble's top, under the plot and within its width.
                self.assertLess(tail[1], bubble[1])
                self.assertLessEqual(lot[1] + lot[3], tail[1])
                self.assertTrue(lot[0] < tail[0] + tail[2] / 2 < lot[0] + lot[2], f"the tail {tail} beside the lot {lot}")

    def test_a_venture_s_logo_keeps_inside_its_well_clear_of_its_name(self):
        # The two ventures on offer, once the intro is tapped through: each logo, which a small window draws smaller,
        # keeps inside the well behind it and clear of the card's texts, the venture's name under it among them (where
        # the logo is lettered in another language), in either language.
        for size, locale in itertools.product(((360, 640), (1080, 1920)), ("de-DE", "en-US")):
            consent = [f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"'] \
                if locale in driver.CONSENT else []
            picture = f"logos_{locale}_{size[0]}x{size[1]}.png"
            with driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale, "--scene", "Stage/ChooseBusiness",
                             program="stage", data=f"data_logos_{locale}_{size[0]}") as game:
                game.do(*consent, "wait-for Stage/Intro/Line00/Label 30", "wait 1.5", driver.moved("tap 270 480", size),
                        "wait 3", f"screenshot {picture}")
                things = game.dump()
            for option in ("OptionA", "OptionB"):
                with self.subTest(locale=locale, size=size, option=option):
                    logo = rect_of_any(things, f"{option}/Card/Logo")
                    well = rect_of_any(things, f"{option}/Card/LogoWell")
                    self.assertEqual(driver.union([well, logo]), well, f"the logo at {logo} in its well at {well}")
                    self.assertEqual([thing["text"] for thing in things if f"/{option}/Card/" in thing["path"]
                                      and thing["text"] and driver.overlaps(thing["rect"], logo)], [])

    def test_the_film_of_the_first_deal_stamps_it_in_the_language_of_play(self):
        for locale, word in (("de-DE", "ABGEMACHT!"), ("en-US", "DEAL!")):
            with driver.Game("--size", "360x640", "--locale", locale, "--scene", "Stage/DealFilm", program="stage",
                             data=f"data_{locale}") as game:
                # Once the stamp has come down.
                game.do("wait 2.5", f"screenshot deal_{locale}.png")
                things = game.dump()
            stamp = [thing["text"] for thing in things if thing["path"].endswith("Film/Stamp") and thing["text"]]
            self.assertEqual(stamp, [word])

    def test_an_upgraded_advisor_s_level_keeps_a_readable_size(self):
        # The collection's lesson leads to the first upgrade, whose reveal shows the card alone with its new level.
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/TutorialsAdvisors",
                         program="stage", allowed_errors=[r"MAT_AdvisorQuest"]) as game:
            card = "Interaction/WidgetAdvisorCollection"
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"',
                    "wait-for TutorialAdvisorCollection_00/Interaction/Advisors 60", "wait 1",
                    "tap TutorialAdvisorCollection_00/Interaction/Advisors",
                    f"wait-for TutorialAdvisorCollection_01/{card} 20", "wait 1.5",
                    f"tap TutorialAdvisorCollection_01/{card}", "wait-for TutorialAdvisorCollection_02/Box/Text 20",
                    "wait 1.5")
            # The lesson's ring goes round the upgrade's button, which the small window sets lower in the card than
            # the design does, and not round the call above it.
            shown = game.dump()
            ring = rect_of_any(shown, "TutorialAdvisorCollection_02/Interaction/Ring")
            button = rect_of_any(shown, "PopupAdvisorInfo/Frame/Body/Upgrade/Cost/Default")
            self.assertTrue(driver.inside(driver.middle(button), ring) and driver.inside(driver.middle(ring), button),
                            f"the ring at {ring} is not round the button at {button}")
            # The ring's white rim reads on the popup's cream, with no shade behind the lesson: a dark line runs along
            # its outer side. It is looked for across the ring's left side, from the cream between it and the shop's
            # button inwards, a little either side of the edge that the dump gave, as the ring pulses.
            game.do("screenshot ring.png")
            y = ring[1] + ring[3] // 2
            row = [sum(pixel) / 3 for pixel in driver.png_pixels("ring.png")[y][ring[0] - 6:ring[0] + 9]]
            self.assertTrue(any(outside < 120 and max(row[index + 1:index + 4]) > 235
                                for index, outside in enumerate(row[:-3])),
                            f"no dark edge outside the white rim at the ring's left: {[round(v) for v in row]}")
            game.do("tap Upgrade/Cost", "wait-for Reveal/Confirm 10", "wait 3", "screenshot upgraded.png")
            things = game.dump()
        level = [thing["text"] for thing in things if thing["path"].endswith("Reveal/Card/Level/Label")]
        self.assertTrue(level and level[0].startswith("Stufe"), f"the card shows its level: {level}")
        self.assertGreaterEqual(max(ink_bands("upgraded.png", between_round_ends(things, "Reveal/Card/Level"))),
                                READABLE)

    def test_the_names_on_a_summary_s_small_cards_keep_a_readable_size(self):
        # A quest's crate opens card by card to its summary, where its advisors stand in small cards three to a row; on
        # a middling window too, where a long name keeps to one line.
        for locale, consent in (("en-US", []), ("de-DE", ['wait-for "Akzeptieren" 10', 'tap "Akzeptieren"'])):
            for size in ("360x640", "540x960"):
                picture = f"summary_{locale}_{size}.png"
                with driver.Game("--size", size, "--locale", locale, "--scene", "Stage/Rewards", program="stage",
                                 data=f"data_summary_{locale}_{size}") as game:
                    game.do(*consent, "wait-for WidgetRewardTimeWarp/Card 60", "wait 1.5", "tap ScreenRewards/Next",
                            "wait-for WidgetRewardCrate/Name 30", "wait 1.5", "tap ScreenRewards/Next")
                    for _ in range(4):
                        game.do("wait 2.5", "tap ScreenRewards/Next")
                    game.do("wait-for WidgetRewardsSummary/Title 10", "wait 2", f"screenshot {picture}")
                    things = game.dump()
                names = [thing for thing in things
                         if thing["path"].endswith("WidgetRewardSummaryAdvisor/Name") and thing["text"]]
                self.assertTrue(names, "the summary shows advisors")
                for name in names:
                    # Measured clear of the card's frame at the sides and of the portrait's edge above.
                    x, y, width, height = name["rect"]
                    with self.subTest(name["text"], locale=locale, size=size):
                        self.assertGreaterEqual(first_letter_height(picture, [x + 3, y + 2, width - 6, height - 2]),
                                                READABLE)
                with self.subTest("no texts run into each other", locale=locale, size=size):
                    self.assertEqual(crowded([thing for thing in things
                                              if not thing["path"].endswith("/Amount/Label")],
                                             "WidgetRewardSummaryAdvisor"), [])

    def test_the_badges_of_the_small_advisor_cards_keep_a_readable_size_apart_and_off_the_face(self):
        # The cards of a crate's summary, of the collection and of the advisor's popup, which share one card: their
        # badges' letters, and the names on the collection's and the popup's cards.
        def summary(game):
            game.do("wait-for WidgetRewardTimeWarp/Card 60", "wait 1.5", "tap ScreenRewards/Next",
                    "wait-for WidgetRewardCrate/Name 30", "wait 1.5", "tap ScreenRewards/Next")
            for _ in range(4):
                game.do("wait 2.5", "tap ScreenRewards/Next")
            game.do("wait-for WidgetRewardsSummary/Title 10", "wait 2")
            yield "summary", game.dump()

        def collection(game):
            for command in ("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4",
                            "tap 270 500", "wait 2", "tap 270 500", "wait 3", "tap OptionA/Card/Cost", "wait 8"):
                # The choice of the business goes on by itself in German.
                game.ask(driver.moved(command, (360, 640)))
            game.do("tap Buttons/Advisors", "wait-for Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection 10", "wait 2")
            yield "collection", game.dump()
            # The first business's advisor, whose popup has the information button.
            game.do('tap "Pim Kettleby"', "wait-for PopupAdvisorInfo/Frame 10", "wait 1.5")
            yield "popup", [thing for thing in game.dump() if "/Popups/PopupAdvisorInfo/" in thing["path"]]

        def level_up(game):
            # The first quest's crate raises the first business's advisor a level: a new card, its level, the level
            # gained.
            last = max(index for index, command in enumerate(driver.ONBOARDING) if "TutorialQuest_03/" in command)
            for command in driver.ONBOARDING[:last + 1]:
                game.do(driver.moved(command, (360, 640)))
            game.do("wait 2", "tap WidgetRewardCrate/TapToContinue")
            for _ in range(8):
                if game.find("WidgetRewardsSummary/Title"):
                    break
                game.do("wait 1.5", driver.moved("tap 270 600", (360, 640)))
            game.do("wait-for WidgetRewardSummaryAdvisor/AutoUpgraded 10", "wait 1")
            yield "level_up", game.dump()

        def full_summary(game):
            # A crate opened after a watched video, with nine cells: the video bonus, a level gained with the cards
            # left for the next, and the counts of cards above and below each other.
            game.tap_to_summary()
            yield "full_summary", game.dump()

        def flavour(game):
            # An advisor whose note beside the popup's card takes three lines.
            game.do("wait-for PopupAdvisorInfo/Frame 30", "wait 1.5")
            yield "flavour", [thing for thing in game.dump() if "/Popups/PopupAdvisorInfo/" in thing["path"]]

        # Where each card is shown, and whether its name is measured here (the summary's are, above).
        cards = [("Stage/Rewards", summary, {"summary": ("WidgetRewardSummaryAdvisor", False)}),
                 ("Stage/RewardsSummary", full_summary, {"full_summary": ("WidgetRewardSummaryAdvisor", False)}),
                 (None, level_up, {"level_up": ("WidgetRewardSummaryAdvisor", False)}),
                 ("Stage/Advisors", collection, {"collection": ("WidgetAdvisorCollection", True),
                                                 "popup": ("CardSlot/Card", True)}),
                 ("Stage/AdvisorsMore", flavour, {"flavour": ("CardSlot/Card", True)})]
        badges = ("Level", "New", "CanUpgrade", "Maxed", "AutoUpgraded", "Bonus", "Amount")
        for scene, shown_by, kinds in cards:
            for locale in ("de-DE", "en-US"):
                options = ("--scene", scene) if scene else ()
                with driver.Game("--size", "360x640", "--locale", locale, *options,
                                 program="stage" if scene else "vorskzuvo",
                                 data=f"data_cards_{locale}_{shown_by.__name__}",
                                 allowed_errors=[r"MAT_AdvisorQuest"]) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    for kind, things in shown_by(game):
                        picture = f"cards_{kind}_{locale}.png"
                        game.do(f"screenshot {picture}")
                        with self.subTest(kind, locale=locale):
                            self.check_advisor_cards(picture, things, *kinds[kind], badges)
                        for path_end, darker, side in ADVISOR_TEXTS.get(kind, ()):
                            x, y, w, h = rect_of(things, path_end)
                            with self.subTest(path_end, locale=locale):
                                self.assertGreaterEqual(
                                    first_letter_height(picture, [x + side, y, w - 2 * side, h], darker), READABLE)
                        if kind == "flavour":
                            # Its letters as large as those of the perk's description under it: it does not shrink
                            # to fit its lines.
                            note, perk = (first_letter_height(picture, rect_of(things, path_end))
                                          for path_end in ("CardSlot/Card/Flavor", "Perks/Current/Description"))
                            with self.subTest("the advisor's note", locale=locale):
                                self.assertGreaterEqual(note, perk - 1)
                                self.assertEqual(crowded(things, "PopupAdvisorInfo"), [])
                        if kind == "full_summary":
                            # The words of the video bonus, on the cell of the currency that it added.
                            x, y, w, h = rect_of(things, "WidgetRewardSummaryCurrencyAdvisor/Bonus/Label")
                            with self.subTest("the currency's video bonus", locale=locale):
                                self.assertGreaterEqual(max(ink_bands(picture, [x + 2, y, w - 4, h])), READABLE)

    def check_advisor_cards(self, picture, things, card, named, badges):
        # The popup's information button, which keeps off the card's rarity (a German word fills it) and badges.
        info = [thing["rect"] for thing in things if thing["path"].endswith("CardSlot/Info/Default")]
        self.assertEqual(bool(info), card == "CardSlot/Card")
        found = {thing["path"].rsplit(f"/{card}", 1)[0] for thing in things if thing["path"].endswith(f"/{card}")}
        self.assertTrue(found, f"no {card} shown")
        measured = 0
        for place in found:
            mine = {thing["path"][len(place) + len(card) + 2:]: thing for thing in things
                    if thing["path"].startswith(f"{place}/{card}/")}
            shown = [badge for badge in badges if badge in mine and f"{badge}/Label" in mine]
            # Measured within the label, clear of the badge's round ends.
            for badge in shown:
                x, y, w, h = mine[f"{badge}/Label"]["rect"]
                with self.subTest(badge, text=mine[f"{badge}/Label"]["text"]):
                    self.assertGreaterEqual(max(ink_bands(picture, [x + 2, y, w - 4, h])), READABLE)
                measured += 1
            if named and mine.get("Name", {}).get("text"):
                x, y, w, h = mine["Name"]["rect"]
                with self.subTest("the name", text=mine["Name"]["text"]):
                    self.assertGreaterEqual(first_letter_height(picture, [x + 3, y + 2, w - 6, h - 2]), READABLE)
            # The badges keep apart from each other, from the name and the rarity, and from the face; so does the
            # bar of cards held, from the face. The face is the middle of the bust, which the portrait's box holds
            # square and centred, from the brows to the chin.
            rects = {badge: mine[badge]["rect"] for badge in shown}
            rects |= {part: mine[part]["rect"] for part in ("Name", "Rarity") if part in mine}
            rects["face"] = face_of(mine["Portrait"]["rect"])
            rects |= {"Info": button for button in info}
            if "Unlocked/Progress" in mine:
                rects["bar"] = mine["Unlocked/Progress"]["rect"]
            names = sorted(rects)
            checked = set(shown) | {"Info"}
            overlapping = [(a, b) for index, a in enumerate(names) for b in names[index + 1:]
                           if ({a, b} & checked or {a, b} == {"bar", "face"}) and driver.overlaps(rects[a], rects[b])]
            self.assertEqual(overlapping, [], place)
            if card == "WidgetAdvisorCollection":
                self.assertEqual(head_faults(things, f"{place}/{card}"), [], place)
        self.assertTrue(measured, "the cards show badges")

    def test_an_advisor_s_next_perk_keeps_its_place_after_an_advisor_without_one(self):
        # Penny Uptick can level up, so her popup shows the perk at the next level; Pim Kettleby waits for cards and
        # shows none. Opened after his, hers keeps the next level where it first stood, clear of the upgrade's caption.
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/Advisors", program="stage",
                         data="data_next_perk") as game:
            game.do(f'wait-for "{driver.CONSENT["de-DE"]}" 60', f'tap "{driver.CONSENT["de-DE"]}"')
            for command in ("wait 12", "tap WidgetMapNewBusinessVenture/Interaction/Card/Unlock", "wait 4",
                            "tap 270 500", "wait 2", "tap 270 500", "wait 3", "tap OptionA/Card/Cost", "wait 8"):
                game.ask(driver.moved(command, (360, 640)))
            game.do("tap Buttons/Advisors", "wait-for Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection 10", "wait 2")
            shown = []
            for name in ("Penny Uptick", "Pim Kettleby", "Penny Uptick"):
                game.do(f'tap "{name}"', "wait-for PopupAdvisorInfo/Frame 10", "wait 1.5",
                        f"screenshot next_perk_{len(shown)}.png")
                shown.append(game.dump())
                game.do("tap PopupAdvisorInfo/Frame/Close", "wait-gone PopupAdvisorInfo/Frame 10")
        first, again = (driver.union([rect_of_any(things, f"Perks/NextLevel/Next/{part}") for part in
                                      ("Name", "Description", "Power")]) for things in (shown[0], shown[2]))
        self.assertEqual(again, first)
        self.assertFalse(driver.overlaps(again, rect_of(shown[2], "PopupAdvisorInfo/Frame/Body/Upgrade/Caption")))
        self.assertEqual(crowded(shown[2], "PopupAdvisorInfo"), [])

    def test_a_trade_s_gain_per_level_keeps_clear_of_its_price(self):
        # The first trade's "+1 per level" stands under the offer's name and ends before the price beside it, in the
        # larger letters of a small window and in German's longer words; the name keeps a readable size. The
        # investor's bubble that the lesson lifts speaks from under the offer, and leaves its name, gain and price in
        # sight; what an upgrade adds to the trades' income pops up beside the income's pill, clear of the rate and of
        # the list, on whose first row it stood while the rate counted up.
        for locale, size in (("de-DE", "360x640"), ("en-US", "540x960")):
            with driver.Game("--size", size, "--locale", locale, "--scene", "Stage/TutorialsTrade", program="stage",
                             data=f"data_trade_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialTrade_00/Interaction/Trades 20", "wait 1",
                        "tap TutorialTrade_00/Interaction/Trades", "wait-for TutorialTrade_01/Interaction/Ring 10",
                        "wait 1.5", f"screenshot trade_{locale}_{size}.png")
                things = game.dump()
                # What the upgrade adds pops up by the trades' income while the next lesson is up.
                game.do("tap Trade00/Available/Button/Default", "wait 1.2", f"screenshot trade_gain_{locale}_{size}.png")
                after = game.dump()
            added = rect_of_any(after, "FlyoffTextUpGain/Target/Label")
            for what in ("Amount/Label", "Trade00/Message", "Trade00/Card"):
                with self.subTest(locale=locale, size=size, what=what):
                    self.assertFalse(driver.overlaps(added, rect_of_any(after, what)),
                                     f"what the upgrade adds at {added} covers {what}")
            self.assertTrue(0 <= added[0] and added[0] + added[2] <= int(size.split("x")[0]),
                            f"what the upgrade adds at {added} leaves the window")
            gain = driver.union([rect_of_any(things, f"Trade00/Increase/Row/{part}")
                                 for part in ("Icon", "Amount", "PerLevel")])
            price = rect_of_any(things, "Trade00/Available/Button/Default")
            name = rect_of_any(things, "Trade00/Message")
            bubble = rect_of_any(things, "TutorialTrade_01/Interaction/Speech/Bubble")
            with self.subTest(locale=locale, size=size):
                for what, rect in (("name", name), ("gain", gain), ("price", price)):
                    self.assertFalse(driver.overlaps(bubble, rect), f"the bubble at {bubble} covers the {what} at {rect}")
                self.assertLess(gain[0] + gain[2], price[0], f"the gain at {gain} runs into the price at {price}")
                self.assertAlmostEqual(gain[0], name[0], delta=2)
                # A long offer takes two lines rather than shrinking, and keeps above its gain. The third's is measured,
                # where no bubble stands on it.
                self.assertLessEqual(name[1] + name[3], gain[1])
                self.assertGreaterEqual(left_letter_height(f"trade_{locale}_{size}.png",
                                                           rect_of_any(things, "Trade02/Message")), READABLE)

    def test_an_investor_s_bubble_stands_in_room_that_its_trade_makes(self):
        # Between lessons the investors take turns to talk, each from under its own offer: its row grows to hold the
        # bubble, and the next row moves down below it. Its white shows at its left end, beside its text. On a small
        # window in German its text keeps a readable size.
        for locale, size in (("en-US", "540x960"), ("de-DE", "360x640")):
            with self.subTest(locale=locale, size=size), \
                    driver.Game("--scene", "Stage/Further", "--size", size, "--locale", locale, program="stage",
                                data=f"data_speech_{locale}", allowed_errors=[
                                    "there is no asset 'Assets/Art/Materials/Advisors/MAT_AdvisorQuest"]) as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                picture = f"speech_{locale}.png"
                game.do("wait-for HUDBottom/Frame/Buttons/Trades/Available 40", "wait 3",
                        "tap HUDBottom/Frame/Buttons/Trades", "wait-for Trade00/Speech/Bubble/Label 12", "wait 0.8",
                        f"screenshot {picture}")
                things = game.dump()
                bubble = rect_of_any(things, "Trade00/Speech/Bubble")
                label = rect_of_any(things, "Trade00/Speech/Bubble/Label")
                card, below = rect_of_any(things, "Trade00/Card"), rect_of_any(things, "Trade01/Card")
                self.assertTrue(driver.inside(bubble[:2], card)
                                and driver.inside((bubble[0] + bubble[2], bubble[1] + bubble[3]), card),
                                f"the bubble at {bubble} stands in its own row at {card}")
                self.assertLess(bubble[1] + bubble[3], below[1], f"the next row at {below} comes below the bubble")
                side = [bubble[0] + 6, label[1], label[0] - bubble[0] - 8, label[3]]
                white = [colour for colour in colours(picture, side) if min(colour) > 250]
                self.assertGreater(len(white), len(colours(picture, side)) * 0.9, f"the bubble at {bubble} is hidden")
                if size == "360x640":
                    self.assertGreaterEqual(first_letter_height(picture, label), READABLE)

    def test_the_rank_up_offer_keeps_a_readable_size(self):
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/ProgressionRankFull",
                         program="stage") as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"', 'wait-for "Aufsteigen!" 60', "wait 1",
                    "screenshot call.png")
            things = game.dump()
            # The call to rank up under the badge, in the top bar, and in front of a screen's title.
            # Its letters are measured clear of the rim of the pill, which runs along the edges of their box.
            x, y, width, height = rect_of(things, "RankUp/Button/Content/Row/Label")
            self.assertGreaterEqual(left_letter_height("call.png", [x, y + 2, width, height - 4]), READABLE)
            pill = driver.union([thing["rect"] for thing in things if thing["path"].endswith("RankUp/Button/Default")])
            counters = [thing for thing in things
                        if re.search(r"HUDTop/Frame/(Soft|Advisor|Premium)(/Icon|/Trade)?$", thing["path"])]
            self.assertEqual([counter["path"] for counter in counters if driver.overlaps(counter["rect"], pill)], [])
            game.do("tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1.5", "screenshot call_settings.png")
            things = game.dump()
            title = rect_of(things, "ScreenSettings/Frame/SafeArea/Header/Titles/Title")
            self.assertGreaterEqual(clear_rows_below("call_settings.png", pill, title), 5)
            game.do("key Escape", "wait-gone ScreenSettings 10", "wait 1",
                    'tap "Aufsteigen!"', 'wait-for "Zeit für den Aufstieg?" 5', "wait 1", "screenshot rank_up.png")
            things = game.dump()
        self.assertEqual(crowded(things, "PopupRankUp"), [])
        # The message keeps its style's own size, a little under that of the headings. Its first letter is measured
        # alone, clear of the tail of the rank's "g" above it.
        x, y, _, height = rect_of(things, "PopupRankUp/Frame/Body/Rank/Message")
        self.assertGreaterEqual(first_letter_height("rank_up.png", [x, y, 30, height]), READABLE - 1)

    def test_the_board_s_points_gained_keep_a_readable_size(self):
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/TutorialsRankUp",
                         program="stage") as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"',
                    "wait-for TutorialRankUp_00/Interaction/WidgetRankProgress 60", "wait 1")
            # Through a whole pulse the call to rank up keeps inside its ring, clear of the counter beside it.
            for _ in range(12):
                game.do("wait 0.1")
                things = game.dump()
                pill = rect_of_any(things, "TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button/Default")
                ring = rect_of_any(things, "TutorialRankUp_00/Interaction/Ring")
                self.assertTrue(ring[0] < pill[0] and pill[0] + pill[2] < ring[0] + ring[2],
                                f"the call at {pill} runs past its ring at {ring}")
                self.assertFalse(driver.overlaps(pill, rect_of_any(things, "HUDTop/Frame/Soft/Icon")), pill)
            game.do("tap TutorialRankUp_00/Interaction/WidgetRankProgress/RankUp/Button",
                    "wait-for TutorialRankUp_01/Box/Step00/Continue 10", "wait 1",
                    "tap TutorialRankUp_01/Box/Step00/Continue", "wait 1", "tap TutorialRankUp_01/Box/Step01/Continue",
                    "wait-for TutorialRankUp_02/Interaction/Confirm 10", "wait 1",
                    "tap TutorialRankUp_02/Interaction/Confirm/Default", "wait-gone TutorialRankUp_02 5")
            # The rewards of the rank, then the board's pauses, each with its text.
            for _ in range(20):
                if game.find("TutorialRankUp_03/Box/Text"):
                    break
                # Above the cards: a tap on a summary's advisor card opens the advisor.
                game.do("wait 1.5", "tap 180 40")
            for step in ("03", "04", "05"):
                game.do(f"wait-for TutorialRankUp_{step}/Box/Step00/Continue 20", "wait 1",
                        f"tap TutorialRankUp_{step}/Box/Step00/Continue", f"wait-gone TutorialRankUp_{step} 5")
            game.do("wait-for TutorialRankUp_06/Interaction 20", "wait 1", "screenshot board.png")
            things = game.dump()
        self.assertEqual(crowded(things, "WidgetLeaderboard/Gained"), [])
        self.assertGreaterEqual(first_letter_height("board.png", rect_of(things, "WidgetLeaderboard/Gained/Caption")),
                                READABLE)
        # The last step's text leaves the board's title and rows in sight, its arrow the points gained.
        self.assertEqual(driver.step_faults(things, "TutorialRankUp_06", (360, 640)), [])

    def test_the_call_to_open_a_venture_keeps_the_quests_clear_and_its_choice_its_pitch_apart(self):
        # A save past the guided start, made at a middling size in German; each language opens its choice of venture.
        with driver.Game("--size", "540x960", "--locale", "de-DE", data="data_onboarded") as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.onboard()
        for locale in ("de-DE", "en-US"):
            picture = f"choice_{locale}.png"
            data = f"data_choice_{locale}"
            shutil.copytree("data_onboarded", data)
            lesson = []

            def look_at_the_lesson(game, locale=locale):
                # The lesson that points at the new venture leaves it, its arrow and the quest cards in sight.
                game.do("wait-for TutorialBusinessUnlock_00/Box 10", "wait 1.5",
                        f"screenshot unlock_{locale}.png")
                lesson.extend(driver.step_faults(game.dump(), "TutorialBusinessUnlock_00", (360, 640)))

            with driver.Game("--size", "360x640", "--locale", locale, data=data) as game:
                driver.open_second_business(game, locale, option=None, on_offer=look_at_the_lesson)
                game.do("wait 1", f"screenshot {picture}")
                things = game.dump()
            with self.subTest(locale=locale, lesson="TutorialBusinessUnlock_00"):
                self.assertEqual(lesson, [])
            for option in ("OptionA", "OptionB"):
                with self.subTest(locale=locale, option=option):
                    self.assertEqual(crowded(things, option), [])
                    # The pitch keeps its style's size: a box too small for its two lines would shrink them.
                    self.assertGreaterEqual(first_letter_height(picture, rect_of(things, f"{option}/Card/Pitch")),
                                            READABLE)

    def test_a_new_rank_s_advisors_keep_clear_of_the_call_to_go_on(self):
        steps = list(driver.steps_of(Path(__file__).parents[1] / "rewards" / "reveal.steps"))
        for size in ("360x640", "540x960"):
            with driver.Game("--scene", "Stage/Rewards", "--size", size, "--locale", "de-DE", program="stage",
                             data=f"data_rank_{size}") as game:
                game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"', *steps[:steps.index("screenshot rank.png")],
                        "wait 1", f"screenshot rank_{size}.png")
                things = game.dump()
            cards = [thing["rect"] for thing in things
                     if re.search(r"/Unlocked/Grid/Slot\d/Advisor\d$", thing["path"])]
            self.assertTrue(cards, "the rank brings advisors")
            call = rect_of(things, "WidgetRewardRankWithAdvisors/TapToContinue")
            with self.subTest(size=size):
                self.assertFalse(any(driver.overlaps(card, call) for card in cards), f"{cards} over {call}")

    def test_the_shop_and_the_festival_keep_their_texts_clear(self):
        """In German on a small window: the shop's subtitle beside the VIP badge, a pack's price and its crates' count
        in their own colours, a time warp's kind and length above its price (in English at a middling size too), the
        names of bundles of gems and of upgrade funds above their buttons, the VIP club's perks above its time left,
        a member's time left on the VIP badge, and the festival's pass banner below its buttons."""
        shop = "ScreenShop/Frame/SafeArea/Header/Titles"
        for locale, size in (("de-DE", "360x640"), ("en-US", "540x960")):
            name = f"{locale}_{size}"
            width, height = (int(side) for side in size.split("x"))
            later = driver.play_up_to("Stage/ShopRankPack", f"data_shop_{name}", locale)
            with driver.Game("--size", size, "--locale", locale, "--now", later, data=f"data_shop_{name}") as game:
                game.do("wait-for Buttons/Shop 30", "wait 3")
                game.past_greetings()
                # The time left of the pack on offer stands within the window, clear of the badges and of the next
                # button's name.
                things = game.dump()
                timer = [thing for thing in things
                         if thing["path"].endswith("Buttons/Shop/PackAvailable/Pill/Timer")][0]
                pill = driver.union([rect_of_any(things, "Buttons/Shop/PackAvailable/Pill"), timer["rect"]])
                with self.subTest("the pack's time left keeps clear of its neighbours", name=name):
                    self.assertTrue(0 <= pill[0] and pill[0] + pill[2] <= width, f"{pill} leaves the window")
                    near = [thing["path"] for thing in things if re.search(
                        r"Buttons/(Trades/\w+/Label|Trades/Alert/Badge|Shop/Free/Badge)$", thing["path"])
                        and driver.overlaps(pill, thing["rect"])]
                    self.assertEqual(near, [], timer["text"])
                    self.assertGreaterEqual(timer["letters"], 9, timer["text"])
                # It stands above the button's own name.
                with self.subTest("the pack's time left keeps clear of the shop's name", name=name):
                    label = rect_of(things, "Buttons/Shop/Available/Label")
                    self.assertFalse(driver.overlaps(pill, label), f"{pill} over {label}")
                game.do("tap Buttons/Shop", f"wait-for {shop}/Title 10", "wait 2", f"screenshot shop_{name}.png")
                things = game.dump()
                pack = "WidgetShopPack/Cards/Card00"
                with self.subTest("the subtitle keeps clear of the VIP badge", name=name):
                    subtitle, badge = rect_of(things, f"{shop}/Subtitle"), rect_of_any(things, "VIPBadge/WidgetVIP")
                    self.assertFalse(driver.overlaps(subtitle, badge), f"{subtitle} under {badge}")
                # Gems are sold on buttons of their own purple and on green ones: the price is white on both.
                with self.subTest("the pack's price in gems reads white", name=name):
                    price = colours(f"shop_{name}.png", rect_of(things, f"{pack}/PricePremium/Content/Row/Label"))
                    self.assertGreaterEqual(max(min(colour) for colour in price), 225)
                # The crate's glow lies under it and under the badge of its count, which keeps its red.
                with self.subTest("the crates' count keeps its red", name=name):
                    crates = f"{pack}/Contents/WidgetProductPackLayoutCrate01Currency01/Crate00"
                    count = colours(f"shop_{name}.png", rect_of_any(things, f"{crates}/Amount"))
                    self.assertGreater(max(red - green for red, green, _ in count), 110)
                if width < 540:
                    # The first row of advisor offers: the count of cards, "New!" and the call to upgrade keep a
                    # readable size, apart from each other, from the name and the bar of cards held, and off the
                    # face; a name of two lines keeps its size too. The offer of a mystery advisor shows no face.
                    offers = "WidgetShopAdvisors/Cards/Card0"
                    scroll_to_middle(game, f"{offers}1/Advisor/Name", width, height)
                    game.do(f"screenshot offers_{name}.png")
                    things = game.dump()
                    faces = {found.group(1) for thing in things
                             for found in [re.search(f"{offers}([012])/Advisor/Portrait$", thing["path"])] if found}
                    things = [thing for thing in things if re.search(f"{offers}[{''.join(faces)}]/", thing["path"])]
                    with self.subTest("the advisor offers keep their badges readable and apart", name=name):
                        self.assertGreaterEqual(len(faces), 2)
                        self.check_advisor_cards(f"offers_{name}.png", things, "Advisor", True,
                                                 ("Offer", "New", "CanUpgrade", "Maxed"))
                warp = "WidgetShopTimeWarp/Cards/Card00"
                scroll_to_middle(game, f"{warp}/Offer/Name", width, height)
                things = game.dump()
                # Its kind and length take two lines.
                with self.subTest("a time warp's kind and length keep clear of its price", name=name):
                    kind = rect_of(things, f"{warp}/Offer/Description")
                    price = driver.union([thing["rect"] for thing in things if f"{warp}/Price/" in thing["path"]])
                    self.assertFalse(driver.overlaps(kind, price), f"{kind} under {price}")
                if width >= 540:
                    continue
                # On a small window a bundle's name takes two lines of larger letters.
                for bundle, button in (("WidgetShopCurrencyPremium/Cards/Card00", "Buy"),
                                       ("WidgetShopCurrencyAdvisor/Cards/Card00", "Price")):
                    scroll_to_middle(game, f"{bundle}/Offer/Name", width, height)
                    things = game.dump()
                    with self.subTest("a bundle's name keeps clear of its button", bundle=bundle, name=name):
                        label = rect_of(things, f"{bundle}/Offer/Name")
                        rect = driver.union([thing["rect"] for thing in things if f"{bundle}/{button}/" in thing["path"]])
                        self.assertFalse(driver.overlaps(label, rect), f"{label} under {rect}")
            if locale != "de-DE":
                continue
            # The pack's reveal: an advisor won in tens of copies shows their count beside the card's "New!" badge.
            with driver.Game("--size", size, "--locale", locale, "--now", later, data=f"data_shop_{name}") as game:
                game.do("wait-for Buttons/Shop 30", "wait 3")
                game.past_greetings()
                game.do("tap Buttons/Shop", f"wait-for {shop}/Title 10", "wait 2",
                        "tap WidgetShopPack/Cards/Card00/PricePremium/Default", "wait 2")
                for _ in range(12):
                    copies = [thing for thing in game.dump() if thing["path"].endswith("WidgetRewardAdvisor/Card/Amount")
                              and len(thing["text"]) > 2]
                    if copies and game.find("WidgetRewardAdvisor/Card/Advisor/New"):
                        break
                    game.do(f"tap {width // 2} {height * 15 // 16}", "wait 2")
                self.assertTrue(copies, "the pack brings an advisor in tens of copies")
                game.do("wait 2", "screenshot copies.png")
                things = game.dump()
            new = rect_of_any(things, "WidgetRewardAdvisor/Card/Advisor/New")
            x, y, w, h = rect_of(things, "WidgetRewardAdvisor/Card/Amount")
            gold = [index % w for index, (red, green, blue) in enumerate(colours("copies.png", [x, y, w, h]))
                    if red > 200 and green > 150 and blue < 100]
            with self.subTest("the count of copies keeps clear of the card's New! badge"):
                self.assertGreater(x + min(gold), new[0] + new[2])
        # A player of rank 11 while a festival runs.
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--scene", "Stage/Festival/Player", "--now",
                         "2027-01-06T12:00:00Z", program="stage", data="data_festival") as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"', 'wait-for "Festivalzeit!" 60', "wait 1",
                    'tap "Ansehen"', "wait-for Track/List/View/Rows/WidgetFestivalRewardTier 20", "wait 3",
                    "screenshot festival.png")
            things = game.dump()
            banner = driver.union([thing["rect"] for thing in things if "/Track/Banner/" in thing["path"]])
            for button in ("Pass", "Rewards"):
                with self.subTest(f"the pass banner keeps clear of {button}"):
                    rect = driver.union([thing["rect"] for thing in things
                                         if f"/Body/Buttons/{button}/" in thing["path"]])
                    self.assertFalse(driver.overlaps(banner, rect), f"{banner} over {rect}")
            # Without the pass its rewards are shaded, and the lock on each stands whole on the shade, in its own
            # bright gold, not dimmed with it.
            locks = [thing["rect"] for thing in things if thing["path"].endswith("/Paid/Lock/Icon")]
            with self.subTest("the pass's locks show whole"):
                self.assertTrue(locks, "the pass's rewards are locked")
                for lock in locks:
                    gold = [colour for colour in colours("festival.png", lock)
                            if colour[0] > 220 and colour[1] > 150 and colour[2] < 90]
                    self.assertGreater(len(gold), lock[2] * lock[3] / 20, lock)
        # At the rank that opens VIP.
        later = driver.play_up_to("Stage/ShopVIP", "data_vip", "de-DE")
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--now", later, data="data_vip") as game:
            game.do("wait-for Buttons/Shop 30", "wait 3")
            game.past_greetings()
            game.do("tap Buttons/Shop", f"wait-for {shop}/Title 10", "wait 2", "tap VIPBadge/WidgetVIP",
                    "wait-for Purchase/Card/Buy/Default 5", "wait 1", "screenshot vip.png")
            with self.subTest("the VIP club's texts keep apart"):
                self.assertEqual(crowded(game.dump(), "PopupVIPMembership"), [])
            # A member's time left takes a line for the days and one for the hours, in letters as large as the badge's
            # caption, and the taller badge keeps clear of the free crate's button under it.
            game.do("tap PopupVIPMembership/Frame/Body/Purchase/Card/Buy/Default", 'wait-for "Großartig!" 10', "wait 2",
                    'tap "Großartig!"', 'wait-gone "Großartig!" 5', "wait 2", "screenshot vip_member.png")
            things = game.dump()
            active = "VIPBadge/WidgetVIP/Unlocked/Active"
            timer, caption = (next(thing for thing in things if thing["path"].endswith(f"{active}/{part}"))
                              for part in ("Timer", "Caption"))
            with self.subTest("a member's time left reads as large as the VIP badge's caption"):
                self.assertGreaterEqual(timer["letters"], caption["letters"] - 1, timer["text"])
            free_crate = [thing["rect"] for thing in things if "/Body/ArrowUp/Button/" in thing["path"]]
            with self.subTest("the VIP badge keeps clear of the free crate's button"):
                self.assertTrue(free_crate, "the free crate waits")
                badge = rect_of_any(things, "VIPBadge/WidgetVIP")
                self.assertFalse(driver.overlaps(badge, driver.union(free_crate)), f"{badge} over {free_crate}")

    def test_the_tip_strip_keeps_a_readable_size_and_a_done_quests_arrow_the_lot_under_it_in_sight(self):
        # The strip comes with the second business: a save past its lessons, made at a middling size in German.
        data = "data_second_business"
        with driver.Game("--size", "540x960", "--locale", "de-DE", data=data) as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.onboard()
            driver.open_second_business(game, "de-DE")
            game.do("wait-for TutorialOutput_00/Box/Step00/Continue 30", "wait 0.5",
                    "tap TutorialOutput_00/Box/Step00/Continue", "wait-for TutorialOutput_01/Interaction/Produce 15",
                    "wait 1", "tap TutorialOutput_01/Interaction/Produce", "wait-gone TutorialOutput_02 30",
                    "wait-for TutorialBusiness01Upgrade_00/Interaction/Buy 15", "wait 1",
                    "tap TutorialBusiness01Upgrade_00/Interaction/Buy", "wait-gone TutorialBusiness01Upgrade_00 15")
        for locale in ("de-DE", "en-US"):
            picture = f"tips_{locale}.png"
            with driver.Game("--size", "360x640", "--locale", locale, "--now", "2027-01-05T13:00:00Z",
                             data=data) as game:
                game.do("wait-for HintBanner/Card/Tip 60", "wait 2")
                # The lesson of the second business's level may come back first; it dims the strip.
                if game.find("TutorialBusiness01Upgrade_00/Interaction/Buy"):
                    game.do("tap TutorialBusiness01Upgrade_00/Interaction/Buy",
                            "wait-gone TutorialBusiness01Upgrade_00 15", "wait 1")
                game.do(f"screenshot {picture}")
                things = game.dump()
                # The quest of the save is done, and the arrow under its claim bobs down into the map, where the
                # locked lot stands at the top. Wherever in the band of quests a done quest stands, its arrow ends
                # above the texts of the cards below it: the quest's place in the band is moved to the others.
                # Each delivery of the manual business takes the arrow away for a moment.
                game.do("wait-for Quest00/Complete/Claim/Default 30")
                arrows = []
                for _ in range(60):
                    game.do("wait-for WidgetHintUp/Prompt/Bob/Arrow 60", "wait 0.08")
                    shown = game.dump()
                    arrows += [thing["rect"] for thing in shown
                               if thing["path"].endswith("WidgetHintUp/Prompt/Bob/Arrow")]
                    if len(arrows) >= 8:
                        break
                claim = rect_of_any(shown, "Quest00/Complete/Claim/Default/Sink/Face")
                band_place = 180 - driver.middle(rect_of_any(shown, "QuestHUD/Grid/Quest00"))[0]
                cards = [thing for thing in shown if "/ScreenMap/Panels/" in thing["path"] and thing["text"]]
            # The tip's first capital on its first line: the strip's left edge holds the first letters of all its lines.
            with self.subTest(locale):
                self.assertGreaterEqual(first_letter_height(picture, rect_of(things, "HintBanner/Card/Tip")), READABLE)
            self.assertTrue(all(claim[0] < driver.middle(arrow)[0] < claim[0] + claim[2] for arrow in arrows))
            self.assertTrue(any("WidgetBusinessMapUnavailable/ByRank/Caption" in card["path"] for card in cards))
            for place, arrow in ((place, arrow) for place in range(3) for arrow in arrows):
                moved = [arrow[0] + place * band_place, *arrow[1:]]
                with self.subTest("the arrow at a claim leaves the cards below in sight", locale=locale, place=place):
                    self.assertEqual([card["path"] for card in cards if driver.overlaps(moved, card["rect"])], [])

    def test_the_tip_strip_keeps_beside_the_bidding_button_and_every_tip_readable(self):
        # In the ranks where the bidding game has opened and the tips still run, the strip stands left of the game's
        # button and of its wait, on a middling window and on a small one, where every tip keeps its size.
        for size, locale in (("540x960", "en-US"), ("360x640", "de-DE"), ("360x640", "en-US")):
            with self.subTest(size=size, locale=locale), driver.Game(
                    "--scene", "Stage/RankFourBidding", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{size}_{locale}") as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 20', 'tap "Akzeptieren"')
                game.do("wait-for Bidding/Default 40", "wait-for HintBanner/Card/Tip 10", "wait 1")
                tips = set()
                for turn in range(8):
                    picture = f"tips_{size}_{locale}_{turn}.png"
                    game.do(f"screenshot {picture}")
                    things = game.dump()
                    strip = rect_of_any(things, "HintBanner/Card")
                    for way_in in ("Bidding/Default", "Bidding/Timer"):
                        self.assertFalse(driver.overlaps(strip, rect_of_any(things, way_in)), way_in)
                    tip = game.text("HintBanner/Card/Tip")
                    tips.add(tip)
                    if size == "360x640":
                        self.assertGreaterEqual(first_letter_height(picture, rect_of(things, "HintBanner/Card/Tip")),
                                                READABLE, tip)
                    # The next tip, once it has faded in.
                    game.do(f'wait-gone "{tip}" 10', "wait 1")
                self.assertEqual(len(tips), 8)

    def test_the_produce_hint_leaves_the_business_s_name_level_and_face_in_sight(self):
        # Past the lessons on quests, the first business makes nothing and nothing can be bought: the idle player is
        # shown its produce button by an arrow that comes down to it, all through the arrow's bob, on a small window
        # and on a middling one.
        last = max(index for index, command in enumerate(driver.ONBOARDING) if "TutorialQuest_01/" in command)
        for size, locale in (((360, 640), "de-DE"), ((360, 640), "en-US"), ((540, 960), "en-US")):
            name = f"{locale}_{size[0]}x{size[1]}"
            with self.subTest(name), driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                                 data=f"data_produce_{name}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING[:last + 1]:
                    game.do(driver.moved(command, size))
                game.do("wait-for WidgetHintDown/Prompt/Bob/Arrow 60", "wait 0.5", f"screenshot produce_{name}.png")
                looks = []
                for _ in range(6):
                    game.do("wait 0.08")
                    looks.append(game.dump())
                produce = rect_of_any(looks[0], "WidgetBusinessMapEven/Card/Maturation/Produce/Default")
                arrows = [rect_of_any(things, "WidgetHintDown/Prompt/Bob/Arrow") for things in looks]
                self.assertEqual([fault for things in looks
                                  for fault in driver.step_faults(things, "WidgetHintDown", size)], [])
                # It still points down at the button, from above it.
                for arrow in arrows:
                    self.assertTrue(produce[0] <= driver.middle(arrow)[0] <= produce[0] + produce[2],
                                    f"{arrow} {produce}")
                    self.assertLess(driver.middle(arrow)[1], produce[1])

    def test_the_buy_hint_leaves_the_button_s_caption_and_price_in_sight(self):
        # Past the lessons on quests, once the first business has made enough for a level, the idle player is shown its
        # buy button by an arrow that comes up to it: on a small window, where the button's price stands under its
        # caption, the arrow stops under the button, all through its bob.
        last = max(index for index, command in enumerate(driver.ONBOARDING) if "TutorialQuest_01/" in command)
        size = (360, 640)
        with driver.Game("--size", "360x640", "--locale", "de-DE", data="data_buy_hint") as game:
            game.do(f'wait-for "{driver.CONSENT["de-DE"]}" 60', f'tap "{driver.CONSENT["de-DE"]}"')
            for command in driver.ONBOARDING[:last + 1]:
                game.do(driver.moved(command, size))
            for _ in range(40):
                if game.find("WidgetHintUp/Prompt/Bob/Arrow"):
                    break
                if game.find("WidgetHintDown/Prompt/Bob/Arrow"):
                    game.do("tap WidgetBusinessMapEven/Card/Maturation/Produce/Default")
                game.do("wait 1")
            game.do("wait-for WidgetHintUp/Prompt/Bob/Arrow 5", "wait 0.5", "screenshot buy_hint.png")
            looks = []
            for _ in range(6):
                game.do("wait 0.08")
                looks.append(game.dump())
        buy = rect_of_any(looks[0], "WidgetBusinessMapEven/Card/Buy/Default")
        self.assertEqual([fault for things in looks for fault in driver.step_faults(things, "WidgetHintUp", size)], [])
        for arrow in (rect_of_any(things, "WidgetHintUp/Prompt/Bob/Arrow") for things in looks):
            self.assertTrue(buy[0] <= driver.middle(arrow)[0] <= buy[0] + buy[2], f"{arrow} {buy}")
            self.assertGreaterEqual(arrow[1], buy[1] + buy[3] - 4, f"{arrow} {buy}")

    def test_the_first_business_s_card_keeps_clear_of_the_bar_over_the_tabs(self):
        # With the day's pitch ready, the map rests on its first business: its card, taller on a small window, keeps
        # clear of the pitch button and its "Ready!" pill, the city tabs and the buy toggle beside them, so the buy
        # button's caption and price stay in sight, in both languages on a small window and on a middling one.
        bar = re.compile(r"WidgetLineageTabBar0\d/(Bidding/Default|Bidding/Timer|Toggle/Default|Tabs)$")
        for locale, size in (("de-DE", "360x640"), ("en-US", "360x640"), ("de-DE", "540x960")):
            with self.subTest(locale, size=size), driver.Game("--size", size, "--locale", locale, "--scene",
                                                               "Stage/RankFourBidding", program="stage",
                                                               data=f"data_card_bar_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60", "wait-for WidgetLineageTabBar05/Bidding/Timer 30", "wait 3",
                        f"screenshot card_bar_{locale}_{size}.png")
                things = game.dump()
                cards = [thing for thing in things if re.search(r"WidgetBusinessMap(Even|Odd)/Card$", thing["path"])]
                below = [thing for thing in things if bar.search(thing["path"])]
                self.assertTrue(cards)
                self.assertEqual(len(below), 4, [thing["path"] for thing in below])
                self.assertEqual([(card["rect"], thing["path"], thing["rect"]) for card in cards for thing in below
                                  if driver.overlaps(card["rect"], thing["rect"])], [])

    def test_the_business_s_advisor_badge_keeps_off_its_name(self):
        # In the second city the first business's advisor is ready for an upgrade: the badge that says so, on the
        # face, keeps off the business's name beside it, on a small window and on a large one.
        later = driver.play_up_to("Stage/LessonsSecondCity", "data_second_city")
        for locale, size in (("en-US", "360x640"), ("de-DE", "540x960"), ("de-DE", "1080x1920")):
            with driver.Game("--size", size, "--locale", locale, "--now", later, data="data_second_city") as game:
                game.do("wait-for HUD 60", "wait 2")
                game.past_greetings()
                game.do("wait 2", f"screenshot badge_{locale}_{size}.png")
                things = game.dump()
            badge = rect_of_any(things, "WidgetBusinessMapEven/Card/Portrait/CanUpgrade")
            name = rect_of(things, "WidgetBusinessMapEven/Card/Name")
            with self.subTest(locale, size=size):
                self.assertFalse(driver.overlaps(badge, name), f"the badge at {badge}, the name at {name}")

    def test_a_business_s_level_keeps_apart_from_its_caption_at_every_length(self):
        # The stage gives the first business level after level, from one figure to the longest that the game shows.
        levels = {"en-US": ("8", "64", "602", "3.64 K", "36.4 K", "602.82 K", "7.1 M", "602.82 M", "500.06 M",
                            "999.99 B", "999.99 T", "888.88 BB")}
        levels["de-DE"] = tuple(level.replace(".", ",") for level in levels["en-US"])
        card = "Panels/WidgetBusinessMapEven/Card"
        milestone = f"{card}/Milestone"
        for locale, size in (("de-DE", "360x640"), ("en-US", "360x640"), ("en-US", "540x960"), ("de-DE", "540x960")):
            with self.subTest(locale, size=size), driver.Game(
                    "--size", size, "--locale", locale, "--scene", "Stage/CardLevels", program="stage",
                    data=f"data_levels_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                game.do(f"wait-for {milestone}/Level 30", "wait 0.5")
                shown = []
                for step in range(len(levels[locale])):
                    things = game.dump()
                    level, caption, name = (next(thing for thing in things if thing["path"].endswith(part))
                                            for part in (f"{milestone}/Level", f"{milestone}/Caption", f"{card}/Name"))
                    shown.append(level["text"])
                    self.assertFalse(driver.overlaps(level["rect"], caption["rect"]),
                                     f"{level['text']} at {level['rect']} runs into its caption at {caption['rect']}")
                    self.assertFalse(driver.overlaps(name["rect"], caption["rect"]),
                                     f"the caption at {caption['rect']} runs into the name at {name['rect']}")
                    # On a small window at every length; on the written one up to the eight characters that the
                    # first hour reaches ("408.42 M"), past which a level shrinks a little.
                    if size == "360x640" or len(level["text"]) <= 8:
                        self.assertGreaterEqual(min(level["letters"], caption["letters"]), 9, level["text"])
                    game.do("wait 2")
                self.assertEqual(tuple(shown), levels[locale])

    def test_the_pitch_s_bidders_keep_a_margin_above_the_window_s_foot(self):
        # The first pitch, as the guided start brings it: the bidders' row, with the player's tag under the middle face,
        # keeps off the window's foot on a small window as on a large one, and the speaking investor's face off the
        # bars.
        for size in ("360x640", "1080x1920"):
            width, height = (int(side) for side in size.split("x"))
            with driver.Game("--size", size, data=f"data_pitch_{size}") as game:
                game.onboard(through="TutorialAvatarSelection_01")
                game.do("wait 0.5", "wait-gone VideoController/Panel/Picture 10", "wait-for ScreenBiddingGame/Frame 30",
                        "wait 3", f"screenshot pitch_{size}.png")
                things = game.dump()
            tag = rect_of_any(things, "Bars/Bar02/You")
            face = rect_of_any(things, "Banter/Left/Advisor")
            with self.subTest(size=size):
                self.assertGreaterEqual(height - (tag[1] + tag[3]), height / 60, f"the player's tag at {tag}")
                self.assertEqual([thing["path"] for thing in things if re.search(r"Bars/Bar0\d/Track$", thing["path"])
                                  and driver.overlaps(thing["rect"], face)], [], f"the face at {face}")

    def test_the_winner_s_banner_keeps_clear_of_the_speaker_s_face(self):
        # The first pitch played to its end, which a new player wins: the banner keeps a margin above the face of the
        # entrepreneur under it, who speaks the last word, on a small window as on a large one.
        last = max(index for index, command in enumerate(driver.ONBOARDING) if "/Body/Winner " in command)
        for size, locale in (("360x640", "de-DE"), ("360x640", "en-US"), ("1080x1920", "en-US")):
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(size=size, locale=locale), driver.Game(
                    "--size", size, "--locale", locale, data=f"data_winner_{size}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING[:last + 1]:
                    game.do(driver.moved(command, (width, height)))
                game.do("wait 1.5", f"screenshot winner_{size}_{locale}.png")
                things = game.dump()
                face, banner = rect_of_any(things, "Banter/Left/Advisor"), rect_of_any(things, "Winner/Badge")
                self.assertGreaterEqual(face[1] - (banner[1] + banner[3]), height / 160, f"{banner}, face {face}")

    def test_a_quest_crate_s_advisors_and_the_quest_s_row_keep_apart(self):
        # A rank further on, a quest's crate holds advisors of a rarity: its popup lists them under what else it gives,
        # and the quest's row, not yet done, stands between the lists and the way to the quest.
        data = "data_rank_two"
        later = driver.play_up_to("Stage/RankTwo", data)
        for locale, size in itertools.product(("en-US", "de-DE"), ("360x640", "540x960", "1080x1920")):
            with driver.Game("--size", size, "--locale", locale, "--now", later, data=data) as game:
                game.do("wait-for HUD 60", "wait 2")
                game.past_greetings()
                game.close_popups()
                game.do("tap QuestHUD/Grid/Quest00/Description", "wait-for PopupCrateInfoPayouts/Frame 10", "wait 1.5",
                        f"screenshot payouts_{locale}_{size}.png")
                things = game.dump()
            popup = [thing for thing in things if "/PopupCrateInfoPayouts/Frame/" in thing["path"]]
            row = rect_of_any(popup, "Body/Quest/Row")
            lists = [thing for thing in popup if "/Body/Contents/" in thing["path"] and thing["text"]]
            button = rect_of_any(popup, "Body/Quest/InProgress/Hint/Default")
            with self.subTest(locale, size=size):
                self.assertTrue(any(thing["path"].endswith("Payouts/Rare/Label") for thing in lists), "rares listed")
                self.assertEqual([thing["text"] for thing in lists if driver.overlaps(thing["rect"], row)], [],
                                 f"the row at {row}")
                self.assertFalse(driver.overlaps(button, row), f"the button at {button} under the row at {row}")
                frame = rect_of_any(things, "PopupCrateInfoPayouts/Frame")
                self.assertEqual(driver.union([frame, row]), frame, "the row within the popup")

    def test_the_map_the_advisor_and_the_settings_keep_a_readable_size(self):
        # A save past the guided start, made at a middling size in German; each language and size then opens it.
        data = "data_first_hour"
        with driver.Game("--size", "540x960", "--locale", "de-DE", data=data) as game:
            game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
            game.onboard()
        perks = {}
        for locale in ("de-DE", "en-US"):
            for size in ("360x640", "540x960", "1080x1920"):
                with driver.Game("--size", size, "--locale", locale, "--now", "2027-01-05T13:00:00Z",
                                 data=data) as game:
                    perks[locale, size] = self.check_first_hour(game, f"{locale}_{size}",
                                                                [int(side) for side in size.split("x")])
        # The advisor's perk keeps its letters' size in German too, whose words take a line more.
        for size in ("360x640", "540x960", "1080x1920"):
            with self.subTest("the German perk as large as the English", size=size):
                self.assertGreaterEqual(perks["de-DE", size], max(READABLE, perks["en-US", size] - 1))
        # In a real window where nothing opens a link, the settings' legal page says where its file lies, a long path
        # that wraps after its slashes and dots at a readable size, within the screen. The message rises from the top of the
        # button that was tapped, clear of the screen's title.
        os.mkdir("no_opener")
        for locale, size in (("de-DE", "360x640"), ("en-US", "360x640"), ("en-US", "1080x1920")):
            picture = f"unopened_{locale}_{size}.png"
            width = int(size.split("x")[0])
            scale = width / 360
            with driver.virtual_display() as env, driver.Game(
                    "--size", size, "--locale", locale, "--now", "2027-01-05T13:00:00Z", data=data,
                    headless=False, env={**env, "PATH": str(Path("no_opener").resolve())}) as game:
                game.do("wait-for HUD 60", "wait 2", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1.5")
                for _ in range(3):
                    game.do(f"drag {180 * scale:.0f} {512 * scale:.0f} {180 * scale:.0f} {128 * scale:.0f}",
                            "wait 0.5")
                game.do("wait 1")
                tapped = rect_of_any(game.dump(), "Legal/DeveloperTerms/Default")
                game.do("tap Legal/DeveloperTerms", "wait 0.6", f"screenshot {picture}")
                things = game.dump()
                looks = [things]
                for _ in range(4):
                    game.do("wait 0.3")
                    looks.append(game.dump())
            title = rect_of(things, "ScreenSettings/Frame/SafeArea/Header/Titles/Title")
            # While it rises, the message covers neither the button that was tapped nor the screen's title and close
            # button.
            covered = {thing["path"] for shown in looks for thing in shown
                       for error in (mine["rect"] for mine in shown if "/FlyoffTextUpNotice/" in mine["path"])
                       if re.search(r"/(Legal/DeveloperTerms|SafeArea/Header)/", thing["path"])
                       and driver.overlaps(thing["rect"], error)}
            # Where the page of the game lies.
            language = {"de-DE": "German", "en-US": "English"}[locale]
            texts = [thing for thing in things if "/FlyoffManager/" in thing["path"]
                     and f"legal/{language}/terms.html" in thing["text"].replace("\u200b", "")]
            with self.subTest(locale, size=size):
                self.assertEqual(covered, set())
                self.assertTrue(texts, "where the page lies is shown")
                x, y, text_width, height = texts[0]["rect"]
                self.assertGreaterEqual(x, 0)
                self.assertLessEqual(x + text_width, width)
                # The message stands just above the button, across its middle.
                self.assertLess(0, tapped[1] - (y + height), 30 * scale)
                self.assertLess(x, driver.middle(tapped)[0], x + text_width)
                # Each band of ink is one line: none runs into the next. The lines stand centred on the message's
                # card, whose round corners are left out.
                lines = ink_bands(picture, [x + 12, y, text_width - 24, height])
                self.assertGreaterEqual(len(lines), 2, f"the lines stand apart: {lines}")
                self.assertGreaterEqual(min(lines), READABLE)
                self.assertLessEqual(max(lines), min(lines) * 1.5, f"the lines stand apart: {lines}")

    def check_first_hour(self, game, name, size):
        """The quest's objective and the rank that its popup names, the locked lot's title and currency (at every size),
        the advisor's business note, the settings' subtitle, cloud buttons and legal buttons: none runs into another,
        and on a small window each keeps letters of a readable height. The arrow at the done quest leaves its claim
        button in sight. What the advisor's business delivers rises clear of the screen's edges, a bought level's text
        clear of the price shown meanwhile, and the screen's title clear of the rank badge above it. Answers the height
        of the first letter of the advisor's perk."""
        width, height = size

        def readable(picture, things, path_end, measure=first_letter_height):
            if width < 540:
                with self.subTest(path_end, name=name):
                    self.assertGreaterEqual(measure(picture, rect_of(things, path_end)), READABLE)

        def apart(things, inside):
            with self.subTest(f"no texts run into each other in {inside}", name=name):
                self.assertEqual(crowded(things, inside), [])

        game.do("wait-for HUD 60", "wait 3", f"screenshot map_{name}.png")
        things = game.dump()
        readable(f"map_{name}.png", things, "QuestHUD/Grid/Quest00/Description")
        # The locked lot's title, in two lines where it is long, and the currency's name, in a row of its own over the
        # bar, keep their full size on a middling window too.
        for part in ("Title", "ByCurrency/Bar/Currency"):
            with self.subTest(f"the locked lot's {part}", name=name):
                self.assertGreaterEqual(first_letter_height(
                    f"map_{name}.png", rect_of(things, f"WidgetBusinessMapUnavailable/Card/{part}")), READABLE)
        apart(things, "Quest00")
        apart(things, "WidgetBusinessMapUnavailable")
        # The count over the locked lot's bar is white, and outlined in ink where the gold fill lies under it, so that
        # the digits there do not melt into the fill: dark rows of the outline show between the fill's bright ones.
        count = next(thing for thing in things if thing["path"].endswith("WidgetBusinessMapUnavailable/Card/ByCurrency"
                                                                         "/Bar/Label"))
        bar = rect_of_any(things, "WidgetBusinessMapUnavailable/Card/ByCurrency/Bar")
        done, _, total = count["text"].partition("/")
        x, y, _, h = count["rect"]
        filled = bar[0] + bar[2] * float(done) / float(total)
        with self.subTest("the locked lot's count stands out from the fill under it", name=name):
            self.assertGreater(filled - x, h / 2, f"the fill reaches under the count {count['text']}")
            inner = grey_rows(f"map_{name}.png", [x, y + h // 4, int(filled - x) - h // 8, h // 2])
            self.assertTrue(any(value < 90 for row in inner for value in row), "the digits over the fill are outlined")
        self.check_produce_amount(game, name)

        # The quest's popup names the rank that its crate is for under the rank's badge.
        game.do("tap QuestHUD/Grid/Quest00/Description", "wait-for PopupCrateInfo/Frame 10", "wait 1.5",
                f"screenshot quest_{name}.png")
        things = game.dump()
        readable(f"quest_{name}.png", things, "PopupCrateInfo/Frame/Body/Rank/Caption")
        apart([thing for thing in things if "/PopupCrateInfo/" in thing["path"]], "Rank")
        # The quest's row stands clear of the popup's own button under it, the claim or the way to the quest.
        row = rect_of_any(things, "PopupCrateInfo/Frame/Body/Quest/Row")
        buttons = [thing for thing in things if re.search(r"PopupCrateInfo/Frame/Body/Quest/(Claim|InProgress/Hint)/"
                                                          r"Default$", thing["path"])]
        with self.subTest("the quest's row keeps clear of the popup's button", name=name):
            self.assertTrue(buttons, "the popup shows its button")
            self.assertEqual([button["rect"] for button in buttons if driver.overlaps(button["rect"], row)], [],
                             f"the row at {row}")
        game.do("key Escape", "wait-gone PopupCrateInfo/Frame 10", "wait 1")

        # Once the quest is done, an arrow that bobs below it points at its claim and leaves the button's face in sight.
        game.do("wait-for WidgetHintUp/Prompt/Bob/Arrow 120")
        for _ in range(6):
            game.do("wait 0.08")
            things = game.dump()
            arrow = rect_of_any(things, "WidgetHintUp/Prompt/Bob/Arrow")
            face = rect_of_any(things, "Quest00/Complete/Claim/Default/Sink/Face")
            with self.subTest("the arrow at the claim leaves it in sight", name=name):
                self.assertFalse(driver.overlaps(arrow, face), f"the arrow at {arrow} covers the claim at {face}")

        # Each delivery of the advisor's business raises its amount from the city's counter at the screen's left.
        risen = []
        for _ in range(12):
            game.do("wait 0.25")
            risen += [thing for thing in game.dump() if "/FlyoffManager/" in thing["path"] and thing["text"]]
        self.assertTrue(risen, "the business delivered")
        for text in risen:
            x, _, w, _ = text["rect"]
            with self.subTest("a rising text keeps clear of the screen's edges", name=name, text=text):
                self.assertGreaterEqual(x, width / 100)
                self.assertLessEqual(x + w, width * 99 / 100)

        card = "Panels/WidgetBusinessMapEven"
        game.do(f"tap {card}/Card/Buy")
        gained = []
        for _ in range(5):
            game.do("wait 0.12")
            things = game.dump()
            prices = [thing["rect"] for thing in things if thing["path"].endswith(f"{card}/Price")]
            levels = [thing for thing in things if "/FlyoffManager/" in thing["path"] and thing["text"] == "+1"]
            gained += levels
            for level, price in ((level, price) for level in levels for price in prices):
                with self.subTest("a bought level's text keeps off the price", name=name):
                    self.assertFalse(driver.overlaps(level["rect"], price), f"{level} over the price at {price}")
        self.assertTrue(gained, "the tap bought a level")

        game.do("tap WidgetBusinessMapEven/Card/Info", "wait-for PopupAdvisorInfo/Frame 10", "wait 1.5",
                f"screenshot advisor_{name}.png")
        things = game.dump()
        readable(f"advisor_{name}.png", things, "PopupAdvisorInfo/Frame/Body/Business/Mark")
        apart(things, "PopupAdvisorInfo")
        # The count of upgrade funds keeps clear of the card's level and "New!" badges under it.
        funds = driver.union([rect_of_any(things, f"PopupAdvisorInfo/Frame/Body/FundsSlot/Funds{part}")
                              for part in ("", "/Icon")])
        for badge in ("Level", "New"):
            with self.subTest(f"the funds clear of the card's {badge} badge", name=name):
                self.assertFalse(driver.overlaps(funds, rect_of_any(things, f"PopupAdvisorInfo/Frame/Body/CardSlot/Card/"
                                                                            f"{badge}")))
        # Measured clear of the tails of the perk's name just above.
        x, y, w, h = rect_of(things, "PopupAdvisorInfo/Frame/Body/Perks/Current/Description")
        perk = first_letter_height(f"advisor_{name}.png", [x, y + 4, w, h - 4])

        game.do("key Escape", "wait-gone PopupAdvisorInfo/Frame 10", "wait 1", "tap HUDTop/Frame/Rank",
                "wait-for ScreenSettings 10", "wait 1.5", f"screenshot settings_{name}.png")
        things = game.dump()
        readable(f"settings_{name}.png", things, "ScreenSettings/Frame/SafeArea/Header/Titles/Subtitle",
                 left_letter_height)
        # The account's buttons to save to the cloud and to load from it, in full.
        for button in ("CloudSave", "CloudLoad"):
            readable(f"settings_{name}.png", things, f"Account/{button}/Content/Row/Label")
        apart(things, "Account")
        # The face picker's subtitle has the header's whole width, with nothing at its right: it keeps to one line.
        game.do("tap Account/Avatar", "wait-for ScreenAvatarSelection 10", "wait 1.5", f"screenshot avatar_{name}.png")
        things = game.dump()
        subtitle = rect_of(things, "ScreenAvatarSelection/Frame/SafeArea/Header/Titles/Subtitle")
        readable(f"avatar_{name}.png", things, "ScreenAvatarSelection/Frame/SafeArea/Header/Titles/Subtitle",
                 left_letter_height)
        if width < 540:
            with self.subTest("the face picker's subtitle keeps to one line", name=name):
                self.assertEqual(len(ink_bands(f"avatar_{name}.png", subtitle)), 1)
        # Where the first start's lesson stands above the title bar, the faces take the height down to the button that
        # keeps one, and leave no empty band above it.
        if width >= 540:
            faces = driver.union([rect_of_any(things, f"Grid/Avatar{face:02}/Card") for face in range(8)])
            button = rect_of_any(things, "Body/Select/Default")
            with self.subTest("the faces take the face picker's height", name=name):
                self.assertTrue(0 <= button[1] - (faces[1] + faces[3]) < height / 12, f"faces {faces}, button {button}")
        game.do("tap Body/Select", "wait-gone ScreenAvatarSelection 5", "wait 1")
        things = game.dump()
        # The top bar, with the rank's bar that hangs from it.
        hud = driver.union([thing["rect"] for thing in things
                            if thing["path"].endswith(("RankProgress/WidgetRankProgress/Bar", "HUDTop/Frame/Bar"))])
        title = rect_of(things, "ScreenSettings/Frame/SafeArea/Header/Titles/Title")
        with self.subTest("the title keeps clear of the rank badge", name=name):
            self.assertGreaterEqual(clear_rows_below(f"settings_{name}.png", hud, title), 5)
        # The legal buttons come last: the list is scrolled to its end.
        for _ in range(3):
            game.do(f"drag {width // 2} {height * 4 // 5} {width // 2} {height // 5}", "wait 0.5")
        game.do("wait 1", f"screenshot legal_{name}.png")
        things = game.dump()
        for button in ("DeveloperTerms", "DeveloperPrivacy", "PublisherTerms", "PublisherPartners"):
            readable(f"legal_{name}.png", things, f"Legal/{button}/Content/Row/Label")
        apart(things, "Legal")
        return perk

    def check_produce_amount(self, game, name):
        """The amount on the first business's produce bar, which its advisor fills over and over, is light with a dark
        outline: where the blue fill lies under its letters, light pixels show among them, and not only dark ones.
        Looked at in the first shot in which the fill's edge has passed some of the letters."""
        path = "Panels/WidgetBusinessMapEven/Card/Maturation/Amount"
        for shot in range(40):
            picture = f"amount_{name}_{shot}.png"
            game.do(f"screenshot {picture}")
            x, y, w, h = (int(round(value)) for value in rect_of(game.dump(), path))
            pixels = colours(picture, [x, y, w, h])
            rows = [pixels[row * w:(row + 1) * w] for row in range(h)]
            # A column over the fill shows its strong blue between the strokes; the light track and the letters'
            # dark outline show none.
            filled = [any(row[column][2] > row[column][0] + 120 for row in rows) for column in range(w)]
            letters = rows[h // 4:h - h // 4]
            inked = [column for column in range(w) if any(sum(row[column]) < 270 for row in letters)]
            over = [column for column in inked if filled[column]]
            if len(over) > 4:
                break
            game.do("wait 0.1")
        else:
            self.fail(f"the fill was not seen under the amount on the produce bar, {name}")
        with self.subTest("the produce amount reads on the fill under it", name=name):
            # Lighter than the track, too.
            self.assertTrue(any(min(row[column]) > 240 for row in letters for column in over),
                            f"light letters over the fill in {picture}")


unittest.main()
