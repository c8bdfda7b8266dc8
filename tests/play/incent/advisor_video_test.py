"""An advisor for a video, by taps on the real program: in the shop the video card of the advisor offers asks first, the
video plays to its end, and the advisor's cards are revealed."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

VIDEO = "WidgetShopAdvisors/Cards/Card00/Video"
CONFIRM = "PopupPurchaseConfirmation/Frame/Body/Buttons/Confirm"
LOCALES = {"en-US": ("", "Close"), "de-DE": ("_de", "Schließen")}


class AdvisorVideo(driver.PlayTest):
    def test_a_watched_video_pays_the_advisor_offer(self):
        for locale, (suffix, close) in LOCALES.items():
            data = f"data{suffix}"
            # The player gets past the rank where the shop opens with its advisor offers, and comes back to the game.
            later = driver.play_up_to("Stage/RankFive", data, locale)
            with driver.Game("--size", "540x960", "--locale", locale, "--now", later, data=data) as game:
                game.do("wait 12")
                game.close_popups()
                game.do("tap HUDBottom/Frame/Buttons/Shop", "wait 4")
                game.close_popups()
                game.scroll_to(f"{VIDEO}/Default")
                game.do(f"screenshot advisor_offers{suffix}.png", f"tap {VIDEO}", f"wait-for {CONFIRM} 5", "wait 1",
                        f"screenshot advisor_confirm{suffix}.png", f"tap {CONFIRM}", f'wait-for "{close}" 5',
                        "wait 11", f'tap "{close}"', f'wait-gone "{close}" 3', "wait 3",
                        f"screenshot advisor_paid{suffix}.png")
                self.assertTrue([thing for thing in game.dump() if "/ScreenRewards/" in thing["path"]],
                                "the advisor's cards are revealed")


unittest.main()
