"""The first hour on a small phone's window (360x640), in English and in German, from a fresh start's first guided step
on and then played by the test player up to rank 3 and into its city: every text shown is drawn with capitals at least
9 pixels tall once it has settled. Each text counts by what it says as well as where it stands, for a label that holds
a short name or number at its full size may shrink a longer one: an amount with its unit, a long name, a German tip.
A text seen smaller than that is looked at again a moment later, past the pop with which a flyoff, a bubble or a popup
comes in, and its largest height counts."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

SIZE = (360, 640)
READABLE = 9
# Longer than any pop-in of a text: a flyoff's (a quarter of a second), a truck's bubble's, a popup's.
SETTLED_SECONDS = 0.3
LOOKS_AGAIN = 3
# The rank played into: the rank-ups on the way bring advisors, whose names show on their reward, and larger amounts.
RANK = 3
# Steps after the rank is reached, through the rank-up's screens and into the new rank's city with its welcome.
STEPS_INTO_THE_RANK = 40


def on_the_window(thing):
    x, y, width, height = thing["rect"]
    return width > 0 and y < SIZE[1] and y + height > 0 and x < SIZE[0] and x + width > 0


class FirstHourLetters(driver.PlayTest):
    maxDiff = None

    def test_every_text_of_the_first_hour_reads_at_nine_pixels_on_a_small_window(self):
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale), driver.Game("--size", f"{SIZE[0]}x{SIZE[1]}", "--locale", locale,
                                                   data=f"data_{locale}") as game:
                letters = {}

                def record(things):
                    """The texts that are still small."""
                    small = set()
                    for thing in things:
                        # A text that the kit does not draw (a video's stand-in) has no height in the dump.
                        if thing["text"] and thing["letters"] > 0 and on_the_window(thing):
                            key = (thing["path"].split("/Root/")[-1], thing["text"])
                            letters[key] = max(letters.get(key, 0), thing["letters"])
                            if letters[key] < READABLE:
                                small.add(key)
                    return small

                def look(things, again):
                    # A look again may meet a flyoff that has just set out: it is looked at once more.
                    looked = set()
                    small = record(things)
                    for _ in range(LOOKS_AGAIN):
                        if not small - looked:
                            break
                        looked |= small
                        game.do(f"wait {SETTLED_SECONDS}")
                        small = record(again())

                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                for command in driver.ONBOARDING:
                    game.do(driver.moved(command, SIZE))
                    look(game.dump(), game.dump)
                someone = player.Player(game, locale, width=SIZE[0], photograph=False)
                after = []

                def into_the_rank():
                    look(someone.shown, someone.look)
                    if (someone.rank() or 0) >= RANK:
                        after.append(1)
                    return len(after) > STEPS_INTO_THE_RANK

                someone.play_until(into_the_rank, minutes=60)
                self.assertTrue(any(path.endswith("WidgetRewardRankWithAdvisors/Card/Title") for path, _ in letters))
                self.assertEqual(sorted((height, path, text) for (path, text), height in letters.items()
                                        if height < READABLE), [])


unittest.main()
