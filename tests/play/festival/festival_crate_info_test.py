"""On the festival screen the info button of a crate prize opens what the crate holds at that card's own height, beside
it on its column's side, whichever row it is in; a tap anywhere closes it. Each of its lines stands on a background of
its own, so that the track does not show through it, and no background shows without its line."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

FESTIVAL = ("--scene", "Stage/Festival/Player", "--now", "2027-01-06T12:00:00Z", "--size", "540x960")
ROWS = "Track/List/View/Rows/WidgetFestivalRewardTier"
PANEL = "Track/List/View/WidgetCratePayout/"


def info_buttons(things):
    """The crate cards' info buttons that a tap reaches, each with the rect of its card, top first."""
    found = []
    for thing in things:
        path = thing["path"]
        if thing["tappable"] and path.endswith(("/Free/Info/Default", "/Paid/Info/Default")):
            card = path[: -len("/Info/Default")] + "/Card"
            # Every row's card has the same path: its own is the one under its button.
            rects = [other["rect"] for other in things
                     if other["path"] == card and driver.overlaps(other["rect"], thing["rect"])]
            if rects:
                found.append((thing["rect"], rects[0], path.split("/")[-3]))
    return sorted(found, key=lambda each: each[1][1])


def bare_lines(things):
    """The panel's lines that show a text without a background under it, or a background without a text."""
    lines = {}
    for thing in things:
        if PANEL in thing["path"]:
            line, _, part = thing["path"].split(PANEL)[1].rpartition("/")
            lines.setdefault(line, {})[part] = thing
    faults = []
    for line, parts in lines.items():
        texts = [part for part in parts.values() if part["text"]]
        back = parts.get("Back")
        if texts and not (back and all(driver.inside((text["rect"][0] + text["rect"][2] / 2,
                                                      text["rect"][1] + text["rect"][3] / 2), back["rect"])
                                       for text in texts)):
            faults.append(f"{line} without its background")
        if back and not texts:
            faults.append(f"{line} empty")
    return faults


def panel_rect(things):
    rects = [thing["rect"] for thing in things if PANEL in thing["path"]]
    return driver.union(rects) if rects else None


class FestivalCrateInfo(driver.PlayTest):
    def test_the_contents_open_beside_the_card_tapped(self):
        with driver.Game(*FESTIVAL, program="stage") as game:
            game.do('wait-for "Festival time!" 60', "wait 1", 'tap "Take a look"', f"wait-for {ROWS} 20", "wait 3")
            seen = []
            for shot in ("first", "second"):
                button, card, column = info_buttons(game.dump())[0 if shot == "first" else -1]
                x, y = map(round, driver.middle(button))
                game.do(f"tap {x} {y}", "wait 1", f"screenshot crate_{shot}.png")
                things = game.dump()
                panel = panel_rect(things)
                self.assertIsNotNone(panel, shot)
                self.assertEqual(bare_lines(things), [], shot)
                seen.append((panel[1] - card[1], card[1]))
                # The column of free prizes lies left of the track's middle, the paid one right of it.
                window_middle = 270
                if column == "Free":
                    self.assertLess(driver.middle(panel)[0], window_middle, shot)
                else:
                    self.assertGreater(driver.middle(panel)[0], window_middle, shot)
                game.do("tap 270 200", "wait 1")
                self.assertIsNone(panel_rect(game.dump()), "a tap closes it")
                if shot == "first":
                    # Another crate further down the list, at another height on the screen.
                    game.do("drag 100 780 100 560", "wait 2")
            (first_offset, first_top), (second_offset, second_top) = seen
            self.assertNotEqual(first_top, second_top, "two heights were tried")
            self.assertLessEqual(abs(first_offset - second_offset), 2, "it opens at the card's height")
            self.assertLessEqual(abs(first_offset), 12, "level with the card's top")


unittest.main()
