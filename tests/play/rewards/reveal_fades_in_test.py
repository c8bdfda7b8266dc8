"""The reveal that a quest's claim opens fades in over the map: no frame between the quest's popup and the first card
shows the bare backdrop with neither the map nor the reveal's sky under it."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

QUEST = "QuestHUD/Grid/Quest00"
CLAIM = "PopupCrateInfo/Frame/Body/Quest/Row/Complete/Claim"
FRAMES = 12


def colours_at_the_edge(picture):
    """The colours of a strip along the window's left edge, over the middle three fifths of its height: a bare shade
    has a handful, the map or the reveal's sky many."""
    rows = driver.png_pixels(picture)
    height = len(rows)
    return len({rows[y][x] for y in range(height // 5, height * 4 // 5, 6) for x in range(2, 14, 3)})


class RevealFadesIn(driver.PlayTest):
    def test_no_frame_between_the_quest_popup_and_the_reveal_is_a_bare_shade(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do(f"wait-for {QUEST}/Description 30", "wait 2", f"tap {QUEST}/Description",
                    "wait-for PopupCrateInfo/Frame 10", f"wait-for {CLAIM} 120", "wait 1", f"tap {CLAIM}")
            for frame in range(FRAMES):
                game.do(f"screenshot frame{frame:02}.png", "wait 0.03")
            game.do("wait-for ScreenRewards/Next 10")
        counts = [colours_at_the_edge(f"frame{frame:02}.png") for frame in range(FRAMES)]
        self.assertGreaterEqual(min(counts), 20, f"colours along the edge, frame by frame: {counts}")


unittest.main()
