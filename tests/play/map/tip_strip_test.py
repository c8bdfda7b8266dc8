"""The strip of tips over the city tabs never shows without its words: when it comes and each time that its tip changes,
the tip is there, and reads, as soon as the strip is, in English and German, on a middling and a small window; and
the tips go on taking turns while the strip stays."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "/HintBanner/Card"
TIP = "/HintBanner/Card/Tip"
# A tip stays six seconds: two changes, and time for the strip to come.
LOOKS = 400
LOOK_SECONDS = 0.05


# Of the pixels of a tip's words, how many at least are nearly white as a look finds them.
MIN_LIGHT_PIXELS = 40


def light_pixels(file, rect):
    rows = driver.png_pixels(file)
    x, y, w, h = rect
    return sum(1 for row in rows[y:y + h] for pixel in row[x:x + w] if min(pixel) > 200)


class TipStrip(driver.PlayTest):
    def test_the_strip_shows_its_tip_whenever_it_shows(self):
        for locale, size in (("en-US", "540x960"), ("de-DE", "360x640")):
            width = int(size.split("x")[0])
            with self.subTest(locale=locale, size=size), \
                    driver.Game("--scene", "Stage/MapRank2", "--size", size, "--locale", locale, program="stage",
                                data=f"data_{locale}_{width}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUD 60")
                game.close_popups()
                tips, bare = [], 0
                for _ in range(LOOKS):
                    things = game.dump()
                    game.do(f"wait {LOOK_SECONDS}")
                    if not [thing for thing in things if thing["path"].endswith(CARD)]:
                        continue
                    shown = [thing["text"] for thing in things if thing["path"].endswith(TIP) and thing["text"]]
                    if not shown:
                        bare += 1
                        continue
                    if not tips or tips[-1] != shown[0]:
                        if tips:
                            # A moment after the change, the new tip's words stand out light on the dark strip.
                            game.do(f"screenshot tip_{locale}_{width}_{len(tips)}.png")
                            rect = [thing["rect"] for thing in things if thing["path"].endswith(TIP)][0]
                            lit = light_pixels(f"tip_{locale}_{width}_{len(tips)}.png", rect)
                            self.assertGreaterEqual(lit, MIN_LIGHT_PIXELS, f"the words of {shown[0]!r}")
                        tips.append(shown[0])
                self.assertGreaterEqual(len(tips), 3, f"the strip shows, and its tip changes twice; {bare} looks without it")
                self.assertEqual(bare, 0, "looks at the strip without its tip")


if __name__ == "__main__":
    unittest.main()
