"""On the trades screen each row's offer, gain, lock, note of what opens the trade and price stand apart: the name of
a trade's investor never runs into the note of a locked trade beside it, in both languages and at a small, a middling
and a large window."""

import itertools
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# The parts of a row, by the end of their paths.
PARTS = re.compile(r"/Trades/(Trade0\d)/(Message|Increase/Row|Available/Button/Default|Unavailable/Progress"
                   r"|Unavailable/Cost/Row|Locked/Label|Locked/Lock)$")


class TradeRows(driver.PlayTest):
    def test_the_parts_of_a_row_stand_apart(self):
        for locale, size in (("en-US", "360x640"), ("de-DE", "360x640"), ("en-US", "540x960"),
                             ("de-DE", "1080x1920")):
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/Further", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}",
                    allowed_errors=["there is no asset 'Assets/Art/Materials/Advisors/MAT_AdvisorQuest"]) as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUDBottom/Frame/Buttons/Trades/Available 40", "wait 3",
                        "tap HUDBottom/Frame/Buttons/Trades", "wait-for Trade00/Available/Button 10", "wait 1",
                        f"screenshot trades_{locale}_{size}.png")
                rows = {}
                for thing in game.dump():
                    found = PARTS.search(thing["path"])
                    if found and thing["rect"][2] and thing["rect"][3]:
                        rows.setdefault(found.group(1), {})[found.group(2)] = thing["rect"]
                self.assertTrue(any("Locked/Label" in parts for parts in rows.values()), "a locked trade shows")
                for row, parts in rows.items():
                    for (one, a), (other, b) in itertools.combinations(parts.items(), 2):
                        self.assertFalse(driver.overlaps(a, b), f"{row}: {one} at {a} runs into {other} at {b}")


if __name__ == "__main__":
    unittest.main()
