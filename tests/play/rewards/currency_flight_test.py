"""A currency card's icons on their way to its counter: out from behind the card, never over its name, and the counter
counts up only once the first of them has landed. A tap on while they fly lands them at once: the counter takes its
amount, and none flies on over the next card."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import player  # noqa: E402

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

    def test_a_tap_on_lands_the_icons_and_the_next_card_counts_in_its_own(self):
        # A day's prize: 40 cash, then 10 of the first city's teapots. The tap comes while the cash's icons fly, or
        # once they have landed and its counter counts up.
        for size, locale, moment in (("360x640", "de-DE", "flying"), ("540x960", "en-US", "flying"),
                                     ("540x960", "en-US", "counting")):
            with self.subTest(size=size, locale=locale, moment=moment), driver.Game(
                    "--scene", "Stage/RewardsCurrencies", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{size}_{moment}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 10', f'tap "{driver.CONSENT[locale]}"')
                # The prize is in the balance at once, but the top bar's counter does not count it in while the
                # reveal comes in over it.
                game.do("wait-for HUDTop/Frame/Soft/Label 30")
                held = set()
                for _ in range(200):
                    things = game.dump()
                    held |= {thing["text"] for thing in things if thing["path"].endswith("HUDTop/Frame/Soft/Label")}
                    if any(thing["path"].endswith(f"{CARD}/Counter/Label") for thing in things):
                        break
                    game.do("wait 0.05")
                cash = self.counter(game, locale)
                self.assertEqual({player.amount(text, locale) for text in held}, {cash}, "the top bar held the cash")
                for _ in range(60):
                    game.do("wait 0.05")
                    if self.icons(game.dump()) if moment == "flying" else self.counter(game, locale) > cash:
                        break
                if moment == "flying":
                    self.assertTrue(self.icons(game.dump()), "the cash flew")
                    self.assertEqual(self.counter(game, locale), cash, "no icon had landed yet")
                else:
                    self.assertLess(self.counter(game, locale), cash + 40, "the counter counts up")
                game.do("tap ScreenRewards/Next", "wait 0.02")
                self.assertEqual(self.counter(game, locale), cash + 40, "the tap landed the cash at once")
                teapots = "Teekannen" if locale == "de-DE" else "Teapots"
                over, seen, landed, counts = [], set(), False, []
                for _ in range(60):
                    game.do("wait 0.05")
                    things = game.dump()
                    icons = set(self.icons(things))
                    name = [thing["text"] for thing in things if thing["path"].endswith(f"{CARD}/Card/Name")]
                    if name and name[0] == teapots:
                        # An icon that was flying and is gone has landed.
                        landed = landed or bool(seen - icons)
                        seen |= icons
                        counts.append((landed, self.counter(game, locale)))
                    elif icons:
                        # Until the teapots' own icons set off, none is on screen.
                        over += sorted(icons)
                self.assertEqual(over, [], "the cash's icons flew on over the next card")
                self.assertTrue(seen, "the teapots flew")
                before = {count for has_landed, count in counts if not has_landed}
                self.assertEqual(len(before), 1, f"the wallet counted up before its icons landed: {counts}")
                self.assertEqual(counts[-1][1], before.pop() + 10, f"the wallet counted the 10 teapots in: {counts}")

    @staticmethod
    def icons(things):
        return [thing["path"] for thing in things if ICONS in thing["path"] and thing["rect"][2] > 0]

    @staticmethod
    def counter(game, locale):
        return player.amount(game.text(f"{CARD}/Counter/Label"), locale)


unittest.main()
