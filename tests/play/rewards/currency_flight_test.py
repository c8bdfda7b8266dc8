"""A currency card's icons on their way to its counter: out from behind the card, never over its name, and the counter
counts up only once the first of them has landed."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "WidgetRewardCurrency"
ICONS = "/ScreenRewards/Flyoffs/"


class CurrencyFlight(driver.PlayTest):
    def test_the_icons_pass_behind_the_card_s_name_and_the_counter_waits_for_them(self):
        steps = list(driver.steps_of(Path(__file__).parent / "reveal.steps"))
        # Up to the tap that opens the crate whose first card is the advisor currency.
        steps = steps[:steps.index("screenshot currency_flying.png") - 1]
        for size, locale in (("360x640", "de-DE"), ("540x960", "en-US")):
            with self.subTest(size=size, locale=locale), driver.Game(
                    "--scene", "Stage/Rewards", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                game.do(*steps, f"wait-for {CARD}/Counter/Label 5")
                over, seen, landed, counts = [], set(), False, []
                for _ in range(60):
                    game.do("wait 0.05")
                    things = game.dump()
                    icons = {thing["path"] for thing in things if ICONS in thing["path"] and thing["rect"][2] > 0}
                    over += driver.flown_over(things, f"{CARD}/Card/Name", ICONS)
                    # An icon that was flying and is gone has landed.
                    landed = landed or bool(seen - icons)
                    seen |= icons
                    counter = [thing["text"] for thing in things if thing["path"].endswith(f"{CARD}/Counter/Label")]
                    if counter:
                        counts.append((landed, counter[0]))
                self.assertTrue(seen, "the icons flew")
                self.assertEqual(over, [], "icons over the card's name")
                before = {count for has_landed, count in counts if not has_landed}
                self.assertEqual(len(before), 1, f"the counter moved before an icon landed: {counts}")
                self.assertNotEqual(counts[-1][1], counts[0][1], "the counter counted the currency in")


unittest.main()
