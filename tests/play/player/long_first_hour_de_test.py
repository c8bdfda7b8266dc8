"""The first hour in German on a small phone's window (360x640), from a fresh start's first guided step on and then
played by the test player: what shows reads in German, with no English word such as "Boost" and no duration in English
units, and every text is drawn with capitals at least 9 pixels tall once it has settled, but for those that STILL_SMALL
names, which are yet to mend. The height that the dump gives a text is that of its capitals on the screen, as the first
lesson's letters show."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

SIZE = (360, 640)
READABLE = 9
ENGLISH = re.compile(r"\b(Boost|Tap|Buy|Open|Claim|Level|Upgrade|Collect|Continue|Shop|Trade)\b|\b\d+[dhms]\b")
# Texts still drawn smaller on this window, by the ends of their paths: the amounts that fly, which grow as they go.
STILL_SMALL = re.compile(r"/Target/Label$")
STEPS_IN_AN_HOUR = 2400


def first_letter_height(picture, rect):
    """How tall the ink of the first letter of the first line in `rect` of the screenshot is, in pixels, against the
    ground at the rectangle's edge: for a capital, its height."""
    rows = driver.png_pixels(picture)
    x, y, width, height = rect
    grey = [[sum(rows[row][column]) / 3 for column in range(x, x + width)] for row in range(y, y + height)]
    ground = sorted(grey[0] + grey[-1])[len(grey[0])]
    ink = [[abs(value - ground) > 60 for value in row] for row in grey]
    inked = [any(row) for row in ink]
    top = bottom = inked.index(True)
    while bottom < height and inked[bottom]:
        bottom += 1
    columns = [any(ink[row][column] for row in range(top, bottom)) for column in range(width)]
    left = right = columns.index(True)
    while right < width and columns[right]:
        right += 1
    letter = [row for row in range(top, bottom) if any(ink[row][left:right])]
    return letter[-1] - letter[0] + 1


class FirstHourInGerman(driver.PlayTest):
    maxDiff = None

    def test_the_first_hour_reads_in_german_and_large_enough(self):
        with driver.Game("--size", f"{SIZE[0]}x{SIZE[1]}", "--locale", "de-DE") as game:
            # The English texts seen, and the largest that each text was seen drawn at: one that pops in or shrinks
            # away is smaller for a moment.
            english, letters = set(), {}

            def look(things):
                for thing in things:
                    if not thing["text"]:
                        continue
                    if ENGLISH.search(thing["text"]):
                        english.add((thing["path"], thing["text"]))
                    # A text that the kit does not draw (a video's stand-in) has no height in the dump.
                    if thing["letters"] > 0 and not STILL_SMALL.search(thing["path"]):
                        letters[thing["path"]] = max(letters.get(thing["path"], 0), thing["letters"])

            game.do(f'wait-for "{driver.CONSENT["de-DE"]}" 60', f'tap "{driver.CONSENT["de-DE"]}"')
            for command in driver.ONBOARDING:
                game.do(driver.moved(command, SIZE))
                look(game.dump())
                if command.startswith("wait-for TutorialIntro_00/"):
                    game.do("wait 1", "screenshot intro.png")
                    text = game.find("TutorialIntro_00/Box/Text")[0]
                    self.assertAlmostEqual(first_letter_height("intro.png", text["rect"]), text["letters"], delta=2)
            someone = player.Player(game, "de-DE", width=SIZE[0], photograph=False)
            steps = []

            def an_hour_played():
                look(someone.shown)
                steps.append(1)
                return len(steps) >= STEPS_IN_AN_HOUR

            someone.play_until(an_hour_played, minutes=61)
            self.assertEqual(sorted(english), [])
            self.assertEqual(sorted((height, path) for path, height in letters.items() if height < READABLE), [])


unittest.main()
