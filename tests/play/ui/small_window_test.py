"""On a small phone's window the texts are drawn as large on the screen as on a middling one, where the design alone
would make them a third smaller; a large window keeps them at their design size. The business info popup shows texts
of its own lines and headings; their letters are measured in the screenshots."""

import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TEXTS = ("Collect more cards to upgrade.", "Price of a level", "Bonuses")


def ink_height(picture, rect):
    """How tall what differs from the ground at the corners of `rect` in the picture is, in pixels."""
    x, y, width, height = rect
    found = subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-fuzz", "25%", "-trim",
                            "-format", "%h", "info:"],
                           capture_output=True, encoding="utf-8", check=True)
    return int(found.stdout)


def heights(size):
    """The height on the screen of each text of TEXTS in the business info popup."""
    picture = f"business_info_{size}.png"
    with driver.Game("--size", size, "--scene", "Stage/BusinessInfo", program="stage", data=f"data_{size}") as game:
        game.do("wait-for PopupBusinessInfo/Frame/Body/Top/Advisor 30", "wait 1", f"screenshot {picture}")
        rects = {thing["text"]: thing["rect"] for thing in game.dump() if thing["text"] in TEXTS}
    return {text: ink_height(picture, rect) for text, rect in rects.items()}


class SmallWindow(driver.PlayTest):
    def test_texts_keep_a_readable_size(self):
        middling, small, large = heights("540x960"), heights("360x640"), heights("1080x1920")
        self.assertEqual(set(middling), set(TEXTS))
        for text in TEXTS:
            with self.subTest(text, middling=middling[text], small=small[text], large=large[text]):
                # The design alone would give two thirds of the middling height.
                self.assertGreaterEqual(small[text], middling[text] * 0.85)
                self.assertAlmostEqual(large[text], middling[text] * 2, delta=middling[text] * 0.2)


unittest.main()
