"""The line under the title at a first start is read against the sky and the clouds behind it: each of its white
letters is ringed by a dark edge, at every size."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TAGLINE = "TutorialNewPlayer_00/Splash/Tagline"


def lightness(pixel):
    return (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000


def edged_share(rows, rect, reach):
    """Of the white pixels in `rect` that stand at the rim of their letter, the share with a dark pixel within
    `reach`: near 1 for letters with a dark outline, near 0 for white letters on a pale ground."""
    left, top, width, height = rect
    rims = edged = 0
    for y in range(max(top, reach), min(top + height, len(rows) - reach)):
        for x in range(max(left, reach), min(left + width, len(rows[0]) - reach)):
            if lightness(rows[y][x]) < 245:
                continue
            around = [rows[y + dy][x + dx] for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)]
            if all(lightness(pixel) >= 245 for pixel in around):
                continue
            rims += 1
            edged += any(lightness(pixel) < 90 for pixel in around)
    return edged / rims if rims else 0


class Tagline(driver.PlayTest):
    def test_the_tagline_has_a_dark_edge_on_the_sky(self):
        for locale, size in (("en-US", "540x960"), ("en-US", "360x640"), ("en-US", "1080x1920")):
            window = tuple(int(side) for side in size.split("x"))
            with self.subTest(locale=locale, size=size), driver.Game("--size", size, "--locale", locale,
                                                                     data=f"data_{locale}_{window[0]}") as game:
                # Where the consent is asked first, the line shows over the city while the question waits.
                game.do(f"wait-for {TAGLINE} 60", "wait 1.5", f"screenshot tagline_{window[0]}.png")
                line = game.find(TAGLINE)
                self.assertTrue(line and line[0]["text"])
                rows = driver.png_pixels(f"tagline_{window[0]}.png")
                share = edged_share(rows, line[0]["rect"], max(2, window[0] // 270))
                self.assertGreater(share, 0.6, f"only {share:.0%} of the letters' rims are dark")
                # The whole line stands in the window, clear of its lower edge.
                x, y, width, height = line[0]["rect"]
                self.assertLess(y + height, window[1] * 0.85)


if __name__ == "__main__":
    unittest.main()
