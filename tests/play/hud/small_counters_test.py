"""On a small phone's window, in German and in English, the top bar's counters show their widest amounts (cash with a
decimal and a unit of two letters, and of three in a long game, funds in the millions, gems in the thousands and the
hundreds of thousands) with capitals at least 9 pixels tall, each figure inside the window and clear of the other
counters' figures."""

import sys
import unittest
from itertools import product
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

READABLE = 9
COUNTERS = ("Soft", "Advisor", "Premium")
# Each stage's amounts, by the unit that each counter's figure ends with.
STAGES = {"Stage/HudLargeAmounts": {"Soft": " AA", "Advisor": " M", "Premium": " K"},
          "Stage/HudWidestAmounts": {"Soft": " AAA", "Advisor": " M", "Premium": " K"}}


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class SmallCounters(driver.PlayTest):
    def test_the_widest_amounts_keep_their_size_and_room(self):
        for (scene, units), locale in product(STAGES.items(), ("de-DE", "en-US")):
            with self.subTest(scene=scene, locale=locale), driver.Game(
                    "--scene", scene, "--size", "360x640", "--locale", locale, program="stage",
                    data=f"data_{scene.split('/')[1]}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUDTop/Frame/Soft/Label 60", "wait 4",
                        f"screenshot counters_{scene.split('/')[1]}_{locale}.png")
                shown = game.dump()
                labels = {}
                for counter in COUNTERS:
                    found = [thing for thing in shown if thing["path"].endswith(f"HUDTop/Frame/{counter}/Label")]
                    self.assertEqual(len(found), 1, counter)
                    labels[counter] = found[0]
                for name, unit in units.items():
                    self.assertTrue(labels[name]["text"].endswith(unit), labels[name]["text"])
                self.assertEqual({name: (label["text"], round(label["letters"], 1)) for name, label in labels.items()
                                  if label["letters"] < READABLE}, {})
                for name, label in labels.items():
                    x, y, width, height = label["rect"]
                    self.assertTrue(x >= 0 and x + width <= 360 and y >= 0, (name, label["rect"]))
                    for other, thing in labels.items():
                        if other != name:
                            self.assertFalse(overlap(label["rect"], thing["rect"]), (name, other))


if __name__ == "__main__":
    unittest.main()
