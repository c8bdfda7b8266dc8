"""The texts of the trade lessons stand at the window's foot, over the bar there, and leave the trades' rows in sight:
the first, which has no button, in a slim box over the bar alone, clear of every row (on a small window, where its
text takes three lines, it rises over the top of the row that the bar cuts, with its foot in the window); the two with
a button a little higher, over the bar and the row that it cuts, clear of every row wholly in sight. A small window
has no room for the button's box below the fourth row: there it covers that row's lower part, and only that row. In
both languages and at a small, a middling and a large window."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

BAR = "HUD/HUDBottom/Frame/Bar"


def rows_in_sight(things):
    """Each trade row's rectangle, as far as it shows above the bar at the window's foot and in the list, and whether
    it shows whole: as tall as the second row, which always does."""
    bar_top = next(thing["rect"][1] for thing in things if thing["path"].endswith(BAR))
    rows = {}
    for thing in things:
        found = re.search(r"/Trades/(Trade0\d)/", thing["path"])
        if not found or "/Speech/" in thing["path"] or not (thing["rect"][2] and thing["rect"][3]):
            continue
        rows.setdefault(found.group(1), []).append(thing["rect"])
    shown = {}
    for row, rects in rows.items():
        left, top, width, height = driver.union(rects)
        bottom = min(top + height, bar_top)
        if bottom > top:
            shown[row] = [left, top, width, bottom - top]
    tall = shown["Trade01"][3]
    return {row: rect + [rect[3] >= tall - 2] for row, rect in shown.items()}


class TradeLessons(driver.PlayTest):
    def check(self, things, lesson, window):
        box = next(thing["rect"] for thing in things if thing["path"].endswith(f"/{lesson}/Box"))
        rows = rows_in_sight(things)
        self.assertGreaterEqual(len(rows), 4, rows)
        covered = sorted(row for row, (*rect, whole) in rows.items() if driver.overlaps(box, rect))
        if lesson == "TutorialTrade_01":
            # A small window's larger letters take three lines: the box rises over the top of the row that the bar
            # cuts, rather than lose its foot under the window's edge.
            allowed = [row for row, (*_, whole) in rows.items() if not whole] if window[0] < 540 else []
        else:
            whole = sorted(row for row, (*_, whole) in rows.items() if whole)
            # The row that the bar cuts; on a small window the last one wholly in sight.
            allowed = [row for row in rows if row not in whole] + (whole[-1:] if window[0] < 540 else [])
        self.assertEqual([row for row in covered if row not in allowed], [], f"{lesson}: the text at {box}")
        self.assertTrue(driver.inside(box[:2], [0, 0, *window])
                        and driver.inside((box[0] + box[2], box[1] + box[3]), [0, 0, *window]), box)
        # The dump cuts what it lists at the window's edges: on a small window, where the slim box is no taller than
        # its three lines, a box that reaches the foot has lost its own there. A larger window's ends at the foot.
        if window[0] < 540:
            self.assertLess(box[1] + box[3], window[1], f"{lesson}: the text at {box} runs off the window's foot")
        for thing in things:
            if re.search(rf"/{lesson}/Box/(Text|Step00/Continue/Default)$", thing["path"]):
                x, y, width, height = thing["rect"]
                self.assertTrue(driver.inside((x + width, y + height), [0, 0, *window]), thing["path"])
                if thing["path"].endswith("/Text") and window[0] == 360:
                    self.assertGreaterEqual(thing["letters"], 9, lesson)
        self.assertEqual(driver.step_faults(things, lesson, window), [])

    def test_the_texts_leave_the_rows_in_sight(self):
        for locale in ("en-US", "de-DE"):
            for size in ("360x640", "540x960", "1080x1920"):
                window = [int(side) for side in size.split("x")]
                with self.subTest(locale=locale, size=size), \
                        driver.Game("--size", size, "--locale", locale, "--scene", "Stage/TutorialsTrade",
                                    program="stage", data=f"data_{locale}_{size}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.do("wait-for TutorialTrade_00/Interaction/Trades 20", "wait 1",
                            "tap TutorialTrade_00/Interaction/Trades", "wait-for TutorialTrade_01/Interaction/Ring 10",
                            "wait 1.5", f"screenshot trade_01_{locale}_{size}.png")
                    self.check(game.dump(), "TutorialTrade_01", window)
                    game.do("tap Trade00/Available/Button/Default", "wait-for TutorialTrade_02/Interaction0/Ring 10",
                            "wait 1.5", f"screenshot trade_02_{locale}_{size}.png")
                    self.check(game.dump(), "TutorialTrade_02", window)
                    game.do("tap TutorialTrade_02/Box/Step00/Continue/Default",
                            "wait-for TutorialTrade_03/Interaction/Ring 10", "wait 1.5",
                            f"screenshot trade_03_{locale}_{size}.png")
                    self.check(game.dump(), "TutorialTrade_03", window)


if __name__ == "__main__":
    unittest.main()
