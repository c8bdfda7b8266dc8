"""Where the map rests with three businesses built and the next lot waiting for a rank, the lot's short card stands
in sight below the quests, clear of every quest card, also on a small window, where the quests are taller and the
lot's own place lies under them; dragged to the top of the map's range, it stands beside its lot again."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

LOT = "Panels/WidgetBusinessMapUnavailable/ByRank"
QUEST = re.compile(r"QuestHUD/Grid/Quest\d+$")


class LotBelowQuests(driver.PlayTest):
    def test_the_waiting_lot_s_card_stands_below_the_quests(self):
        for locale, size in (("en-US", "360x640"), ("de-DE", "360x640"), ("en-US", "540x960")):
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/ThirdBusiness", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 20', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for HUDBottom 40", "wait 6", f"screenshot rest_{locale}_{size}.png")
                for where in ("at rest", "at the top"):
                    things = game.dump()
                    lot = [thing["rect"] for thing in things if thing["path"].endswith(LOT)]
                    quests = [thing["rect"] for thing in things if QUEST.search(thing["path"])]
                    self.assertTrue(lot and quests, where)
                    self.assertEqual([quest for quest in quests if driver.overlaps(lot[0], quest)], [],
                                     f"{where}: the lot's card at {lot[0]} lies under a quest")
                    self.assertTrue(driver.inside((lot[0][0], lot[0][1] + lot[0][3]), [0, 0, width, height]))
                    game.do(*[f"drag {width // 2} {height // 3} {width // 2} {height * 5 // 6}", "wait 1"] * 3,
                            "wait 1", f"screenshot top_{locale}_{size}.png")


if __name__ == "__main__":
    unittest.main()
