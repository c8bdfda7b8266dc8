"""The cover of a city never opened says what opening it takes in one line: the sentence that asks for it goes on with
the amount and its currency, the same amount that the progress under it, and later the button that opens the city,
carry, in letters at least 9 pixels tall; what the city will make stands on the corner of its picture, off that line,
so that it is not read as the need. Before the player holds the amount and once they do, in both languages, on a small
window, a middling one and a large one."""

import itertools
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "WidgetLineageLocked/Card"
SENTENCE = {"en-US": "To open this region you need", "de-DE": "Für diese Gegend brauchst du"}
# Where the amount stands besides: under the progress, and on the button once it is held.
COST = {"Progress": f"{CARD}/Progress/Cost/Row/Label",
        "UnlockAvailable": f"{CARD}/UnlockAvailable/Unlock/Content/Row/Label"}
READABLE = 9
# The most that the amount and its currency stand away from the sentence on its line, in window pixels per 1080.
GAP = 40


def same_line(a, b):
    """Whether two rectangles share a line: the middle of each lies within the other's height."""
    return a[1] <= driver.middle(b)[1] <= a[1] + a[3] and b[1] <= driver.middle(a)[1] <= b[1] + b[3]


def following(things, line, gap):
    """What follows a text on its line, one thing after another, each no further than `gap` from the one before."""
    found, end = [], line[0] + line[2]
    while True:
        next_ones = sorted((thing for thing in things if thing not in found and same_line(thing["rect"], line)
                            and 0 <= thing["rect"][0] - end <= gap), key=lambda thing: thing["rect"][0])
        if not next_ones:
            return found
        found.append(next_ones[0])
        end = max(end, next_ones[0]["rect"][0] + next_ones[0]["rect"][2])


class LineageNeed(driver.PlayTest):
    def test_the_sentence_goes_on_with_the_need_and_the_city_s_output_stands_off_its_line(self):
        for locale, size in itertools.product(("en-US", "de-DE"), ("360x640", "540x960", "1080x1920")):
            width = int(size.split("x")[0])
            with self.subTest(locale, size=size), driver.Game(
                    "--scene", "Stage/LineageLocked", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for state, shown_by in (("Progress", f"{CARD}/Progress/Bar"),
                                        ("UnlockAvailable", f"{CARD}/UnlockAvailable/Unlock")):
                    game.do(f"wait-for {shown_by} 30", "wait 1.5", f"screenshot {state}_{locale}_{size}.png")
                    things = [thing for thing in game.dump() if f"{CARD}/" in thing["path"]]
                    sentence = [thing["rect"] for thing in things if thing["text"] == SENTENCE[locale]]
                    self.assertEqual([(thing["text"], round(thing["letters"], 1)) for thing in things
                                      if thing["text"] in (SENTENCE[locale], "1 M") and thing["letters"] < READABLE],
                                     [], f"{state}: letters too small")
                    cost = [thing["text"] for thing in things if thing["path"].endswith(COST[state])]
                    self.assertEqual(len(sentence), 1, state)
                    self.assertEqual(len(cost), 1, state)
                    line = sentence[0]
                    after = following(things, line, GAP * width / 1080)
                    self.assertEqual([thing["text"] for thing in after if thing["text"]], cost,
                                     f"{state}: the sentence at {line} goes on with {after}")
                    self.assertTrue([thing for thing in after if not thing["text"]
                                     and thing["path"].endswith("/Icon")], f"{state}: no currency after the sentence")
                    output = [thing["rect"] for thing in things if thing["path"].endswith(f"{CARD}/Output/Icon")]
                    self.assertEqual(len(output), 1)
                    self.assertFalse(line[1] < output[0][1] + output[0][3] and output[0][1] < line[1] + line[3],
                                     f"{state}: what the city makes, at {output[0]}, stands on the sentence's line "
                                     f"{line}")


if __name__ == "__main__":
    unittest.main()
