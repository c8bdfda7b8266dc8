"""A summary's rows stand centred under one another: a lone card below a full row takes the row's middle, not its left
place, and a full row spans the board evenly about the same middle. So for the first quest's crate (three cells over
one) and a crate that fills the board, on a small phone and a large one."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# A cell: the card or currency that a slot of a row holds.
CELL = re.compile(r".*/WidgetRewardsSummary/Grid/(Row\d)/Slot\d/Point\d/WidgetRewardSummary(?:Advisor|Currency\w+)$")

# Each summary, its cells per row, and the windows that show it.
SUMMARIES = [("Stage/Rewards", [3, 1], [("360x640", "en-US"), ("1080x1920", "en-US")]),
             ("Stage/RewardsSummary", [3, 3, 3], [("360x640", "de-DE")])]


class SummaryRows(driver.PlayTest):
    def test_rows_stand_centred_under_one_another(self):
        for scene, counts, windows in SUMMARIES:
            for size, locale in windows:
                width = int(size.split("x")[0])
                with self.subTest(scene, size=size, locale=locale), driver.Game(
                        "--size", size, "--locale", locale, "--scene", scene, program="stage",
                        data=f"data-rows-{scene.replace('/', '-')}-{size}-{locale}") as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                    game.tap_to_summary()
                    game.do(f"screenshot rows_{scene.replace('/', '-')}_{size}_{locale}.png")
                    rows = {}
                    for thing in game.dump():
                        found = CELL.match(thing["path"])
                        if found and thing["rect"][2] > 0 and thing["rect"][3] > 0:
                            rows.setdefault(found[1], []).append(thing["rect"])
                    self.assertEqual([len(rows[row]) for row in sorted(rows)], counts, rows)
                    middles = {row: (min(r[0] for r in rects) + max(r[0] + r[2] for r in rects)) / 2
                               for row, rects in rows.items()}
                    for row, middle in middles.items():
                        self.assertAlmostEqual(middle, width / 2, delta=width * 0.02, msg=f"{row} {rows[row]}")


unittest.main()
