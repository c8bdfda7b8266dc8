"""An investor's bubble on the trades screen stands in room that its row makes under the offer: it covers no name, gain,
price or lock text of any row, during the three trade lessons and when the investors take turns to talk after them,
in both languages and at a small, a middling and a large window. Each lesson's ring goes snugly round the bubble, and
no arrow of a lesson stands on a row's text or price."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# What a trade row shows that a bubble must leave in sight, by the end of its path.
ROW_TEXTS = re.compile(r"/Trade0\d/(Message|Increase/Row/(Icon|Amount|PerLevel)|Available/Button/Default"
                       r"|Unavailable/(Progress|Cost/Row/(Icon|Label))|Locked/(Label|Lock))$")
# The smallest height of the bubble's capitals at 360x640, in pixels.
READABLE = 9
# How far a ring may stand out from the bubble on each side, in pixels of the window the scripts are written for.
RING_SLACK = 16


def found(things, pattern):
    return [thing for thing in things if re.search(pattern, thing["path"]) and thing["rect"][2] and thing["rect"][3]]


def contains(outer, inner, tolerance=1):
    return (outer[0] - tolerance <= inner[0] and outer[1] - tolerance <= inner[1]
            and inner[0] + inner[2] <= outer[0] + outer[2] + tolerance
            and inner[1] + inner[3] <= outer[1] + outer[3] + tolerance)


class TradeSpeech(driver.PlayTest):
    def check(self, things, what, width, ring=None):
        bubbles = found(things, r"/Speech/Bubble$")
        self.assertEqual(len(bubbles), 1, f"{what}: one bubble shows")
        bubble = bubbles[0]["rect"]
        tail = found(things, r"/Speech/Bubble/Tail$")[0]["rect"]
        covered = [thing["path"].split("/Trades/")[-1] for thing in found(things, ROW_TEXTS)
                   if driver.overlaps(bubble, thing["rect"]) or driver.overlaps(tail, thing["rect"])]
        self.assertEqual(covered, [], f"{what}: the bubble at {bubble} with its tail at {tail} covers them")
        arrows = found(things, r"^.*/TutorialTrade_0\d/.*Arrow/Bob/Sprite$")
        for arrow in arrows:
            self.assertEqual([thing["path"] for thing in found(things, ROW_TEXTS)
                              if driver.overlaps(arrow["rect"], thing["rect"])], [], f"{what}: an arrow covers them")
        label = found(things, r"/Speech/Bubble/Label$")[0]
        if width == 360:
            self.assertGreaterEqual(label["letters"], READABLE, f"{what}: the bubble's letters")
        if ring:
            rings = found(things, rf"/{ring}/Ring$")
            self.assertEqual(len(rings), 1, f"{what}: the ring round the bubble")
            ring_rect, slack = rings[0]["rect"], RING_SLACK * width / driver.WRITTEN_FOR[0]
            self.assertTrue(contains(ring_rect, bubble),
                            f"{what}: the ring at {ring_rect} misses the bubble at {bubble}")
            self.assertLessEqual(ring_rect[2] - bubble[2], 2 * slack, f"{what}: the ring is wider than the bubble")
            self.assertLessEqual(ring_rect[3] - bubble[3], 2 * slack, f"{what}: the ring is taller than the bubble")

    def test_the_bubble_covers_no_row_in_the_lessons_and_after(self):
        for locale, size in (("en-US", "540x960"), ("de-DE", "540x960"), ("en-US", "360x640"), ("de-DE", "360x640"),
                             ("de-DE", "1080x1920")):
            width = int(size.split("x")[0])
            with self.subTest(locale=locale, size=size), \
                    driver.Game("--size", size, "--locale", locale, "--scene", "Stage/TutorialsTrade", program="stage",
                                data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialTrade_00/Interaction/Trades 20", "wait 1",
                        "tap TutorialTrade_00/Interaction/Trades", "wait-for TutorialTrade_01/Interaction/Ring 10",
                        "wait 1.5", f"screenshot trade_01_{locale}_{size}.png")
                self.check(game.dump(), "the first lesson", width, "TutorialTrade_01/Interaction")
                game.do("tap Trade00/Available/Button/Default", "wait-for TutorialTrade_02/Interaction0/Ring 10",
                        "wait 1.5", f"screenshot trade_02_{locale}_{size}.png")
                self.check(game.dump(), "the second lesson", width, "TutorialTrade_02/Interaction0")
                game.do("tap TutorialTrade_02/Box/Step00/Continue/Default",
                        "wait-for TutorialTrade_03/Interaction/Ring 10", "wait 1.5",
                        f"screenshot trade_03_{locale}_{size}.png")
                self.check(game.dump(), "the third lesson", width, "TutorialTrade_03/Interaction")
                game.do("tap TutorialTrade_03/Box/Step00/Continue/Default", "wait-gone TutorialTrade_03 5",
                        "wait-gone Trade00/Speech/Bubble/Label 8", "wait-for Speech/Bubble/Label 12", "wait 1",
                        f"screenshot trade_after_{locale}_{size}.png")
                self.check(game.dump(), "the investors' talk", width)


unittest.main()
