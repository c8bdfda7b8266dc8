"""A tap on a reward reveal acts on the reveal the player sees. A tap on an advisor's face in a crate's summary, or on
the advisor's card while it is revealed, moves the reveal on as a tap beside it does: it opens no advisor's popup over
the reveal, which would hide it behind its dark backdrop."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402


def centre_of(game, path_end):
    shown = [thing for thing in game.dump() if thing["path"].endswith(path_end) and thing["rect"][2] > 0]
    assert shown, f"{path_end} is not shown"
    x, y, w, h = shown[0]["rect"]
    return f"{x + w / 2:.0f} {y + h / 2:.0f}"


class RevealTaps(driver.PlayTest):
    def test_a_tap_on_an_advisor_moves_the_reveal_on(self):
        for size, locale in (("540x960", "de-DE"), ("1080x1920", "en-US")):
            with self.subTest(size=size, locale=locale), driver.Game(
                    "--size", size, "--locale", locale, "--scene", "Stage/Rewards", program="stage",
                    data=f"data-taps-{size}-{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for ScreenRewards/Next 60")
                for _ in range(10):
                    game.do("wait 2.5")
                    if game.find("WidgetRewardAdvisor/Card/Advisor/Name"):
                        break
                    game.ask("tap ScreenRewards/Next")
                game.do("wait 2")
                name = game.text("WidgetRewardAdvisor/Card/Advisor/Name")
                game.do(f"tap {centre_of(game, 'WidgetRewardAdvisor/Card/Advisor/Portrait')}", "wait 1.5")
                self.assertEqual(game.popups(), [])
                # The card played out: the next reward, or another advisor, came in its place.
                shown = game.find("WidgetRewardAdvisor/Card/Advisor/Name")
                self.assertFalse(shown and shown[0]["text"] == name, f"{name}'s card stays")

                game.tap_to_summary()
                game.do(f"tap {centre_of(game, 'WidgetRewardSummaryAdvisor')}", "wait 1.5")
                self.assertEqual(game.popups(), [])
                # The summary took the tap and played out: the reveal goes on to the rank-up.
                game.do("wait-gone WidgetRewardsSummary/Title 5", "wait-for WidgetRewardRankWithAdvisors/Card 20")


unittest.main()
