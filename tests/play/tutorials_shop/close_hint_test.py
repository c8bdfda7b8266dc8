"""When the shop's lesson has the player close the shop, its hint's arrow, beside the close button, leaves every text
and glyph of the screen's header readable all through its bob: the VIP badge beside the button fades out of its way,
and comes back once the shop has closed. At a small, a middling and a large window, in both languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

ARROW = "Hints/WidgetHintRight/" + driver.HINT_ARROW
BADGE = "ScreenShop/Frame/SafeArea/BetweenBars/Body/VIPBadge/WidgetVIP/Locked/Rank"
# The words of the buttons on the way, by language: opening the crate, taking it where a choice is offered, and the
# screens that show what it held.
WORDS = {"en-US": ('"Open"', '"Open for free"', ('"Take"', '"Tap to open"', '"Tap to continue"')),
         "de-DE": ('"Öffnen"', '"Gratis öffnen"', ('"Nehmen"', '"Tippen zum Öffnen"', '"Tippen zum Fortfahren"'))}


class CloseHint(driver.PlayTest):
    def test_the_arrow_at_the_close_button_leaves_the_header_readable(self):
        cases = [(locale, window) for locale in WORDS for window in ((360, 640), (540, 960), (1080, 1920))]
        for locale, window in cases:
            size = f"{window[0]}x{window[1]}"
            open_crate, open_free, onwards = WORDS[locale]
            with self.subTest(locale=locale, size=size), driver.Game(
                    "--scene", "Stage/TutorialsShop", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{locale}_{size}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for TutorialShop_00/Interaction/Shop 20", "wait 1",
                        "tap TutorialShop_00/Interaction/Shop",
                        "wait-for TutorialShop_01/Interaction/Ring 10", "wait 1.5", f"tap {open_crate}",
                        "wait-for TutorialShop_02/Interaction/Ring 10", "wait 1.5", f"tap {open_free}",
                        "wait-for TutorialShop_03/Box 10", "wait 1")
                # Through the crate's screens, back to the shop, where the arrow comes to the close button.
                for _ in range(12):
                    if game.find(ARROW):
                        break
                    any(game.ask(f"tap {words}") == "ok" for words in (*onwards, "WidgetRewardsSummary/TapToContinue"))
                    game.do("wait 2")
                game.do(f"wait-for {ARROW} 10", "wait 1", f"screenshot close_{locale}_{size}.png")
                covered = set()
                for _ in range(8):
                    things = game.dump()
                    for arrow in [thing["rect"] for thing in things if thing["path"].endswith(ARROW)]:
                        covered |= {path for path, _, _ in driver.texts_under(things, arrow)}
                    game.do("wait 0.08")
                self.assertEqual(sorted(covered), [])
                game.do("tap ScreenShop/Frame/SafeArea/Header/Close", "wait-gone TutorialShop_03 10",
                        f"wait-gone {ARROW} 5")
                # Back in the shop, the badge is in sight again.
                game.do("wait 2", "tap HUD/HUDBottom/Frame/Buttons/Shop", f"wait-for {BADGE} 10")


unittest.main()
