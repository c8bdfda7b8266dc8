"""A new player's first start, step by guided step: each step is photographed, its arrow stands at the thing it means
and its text keeps clear of it; and quitting at any step comes back to a game that the test player can go on with."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

STEP = re.compile(r"^wait-for (Tutorial\w+)/(\S+)")


def steps():
    """Each guided step of the first start: the commands up to it, its tutorial and what the player taps there."""
    for index, command in enumerate(driver.ONBOARDING):
        found = STEP.match(command)
        if found:
            yield index, found.group(1), found.group(2)


def goes_on_after_a_restart(data, done, minutes=8):
    """Starts again on the save that a quit left, and has the test player go on until `done(player)` holds with no
    guided step on screen."""
    with driver.Game("--size", "540x960", data=data) as game:
        someone = player.Player(game, photograph=False)
        someone.play_until(lambda: done(someone) and not someone.showing("Tutorials/"), minutes=minutes)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class FirstStart(driver.PlayTest):
    def check_step(self, game, tutorial, tapped):
        shown = game.dump()
        rects = {thing["path"].split(f"/{tutorial}/", 1)[1]: thing["rect"] for thing in shown
                 if f"/{tutorial}/" in thing["path"]}
        self.assertTrue(rects, f"{tutorial} is on screen")
        box = rects.get("Box")
        target = rects.get(tapped) if tapped.startswith("Interaction") else None
        if not target:
            return
        highlight = tapped.split("/")[0]
        arrows = [rect for path, rect in rects.items() if path == f"{highlight}/Arrow/Bob/Sprite"]
        self.assertTrue(arrows, f"{tutorial} has an arrow")
        # Beside the target, in line with it, close to it and not on it.
        for arrow in arrows:
            x, y = arrow[0] + arrow[2] / 2, arrow[1] + arrow[3] / 2
            in_column = target[0] <= x <= target[0] + target[2]
            in_row = target[1] <= y <= target[1] + target[3]
            self.assertTrue(in_column != in_row, f"the arrow of {tutorial} is in line with {tapped}, beside it")
            gap = max(target[0] - (arrow[0] + arrow[2]), arrow[0] - (target[0] + target[2]),
                      target[1] - (arrow[1] + arrow[3]), arrow[1] - (target[1] + target[3]))
            self.assertTrue(-4 <= gap < 160, f"the arrow of {tutorial} stands {gap} px from {tapped}")
        if box:
            self.assertFalse(overlaps(box, target), f"the text of {tutorial} covers {tapped}")

    def test_each_step_is_shown_where_it_points(self):
        marks = {index: (tutorial, tapped) for index, tutorial, tapped in steps()}
        with driver.Game("--size", "540x960") as game:
            for index, command in enumerate(driver.ONBOARDING):
                game.do(command)
                if index in marks:
                    tutorial, tapped = marks[index]
                    game.do("wait 1.2", f"screenshot {tutorial}_{''.join(tapped.split('/')[:2])}.png")
                    self.check_step(game, tutorial, tapped)

    def test_quitting_at_any_step_resumes_to_a_game_that_goes_on(self):
        for index, tutorial, _ in steps():
            with self.subTest(tutorial=tutorial, step=index):
                data = f"data_{index:02}"
                with driver.Game("--size", "540x960", data=data) as game:
                    for command in driver.ONBOARDING[:index + 1]:
                        game.do(command)
                    game.do("wait 1")
                goes_on_after_a_restart(data, lambda someone: "TutorialBusiness00Upgrade_01" in someone.seen)


if __name__ == "__main__":
    unittest.main()
