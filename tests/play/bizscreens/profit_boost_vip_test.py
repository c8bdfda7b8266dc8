"""The profit-boost screen's note that VIP members watch for free stands below the tall video button, clear of it, also
on a small phone's window, where its letters grow."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

VIDEO = "ScreenProfitBoost/Frame/SafeArea/BetweenBars/Body/Card/Video"
# The button's looks: for a video, none ready, and for VIP members.
LOOK = re.compile(rf"/{VIDEO}/(Default|Unavailable|NoVideo|VIP|VIPUnavailable)$")


class ProfitBoostVIP(driver.PlayTest):
    def test_the_vip_note_keeps_clear_of_the_button(self):
        for locale, size in (("de-DE", "360x640"), ("de-DE", "540x960"), ("en-US", "360x640")):
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/ProfitBoost", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                game.do(f"wait-for {VIDEO} 30", "wait 1", f"screenshot vip_{locale}_{size}.png")
                things = game.dump()
                note = [thing["rect"] for thing in things if thing["path"].endswith(f"{VIDEO}/VIPText")]
                looks = [thing["rect"] for thing in things if LOOK.search(f"/{thing['path']}")]
                self.assertTrue(note and looks, "the button and its note show")
                self.assertEqual([look for look in looks if driver.overlaps(look, note[0])], [])
                # Below the button, across its middle.
                self.assertGreaterEqual(note[0][1], max(look[1] + look[3] for look in looks))
                self.assertAlmostEqual(driver.middle(note[0])[0], driver.middle(looks[0])[0], delta=3)


unittest.main()
