"""An advisor for a video, by taps: in the shop the video card of the advisor offers asks first, the video plays to its
end, and the advisor's cards are revealed."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

VIDEO = "WidgetShopAdvisors/Cards/Card00/Video"
CONFIRM = "PopupPurchaseConfirmation/Frame/Body/Buttons/Confirm"
# The shop screen logs this as it opens; it is not the video's.
SHOP_OPENING = r"A routine cannot start on the inactive object 'ScreenShop'"
LOCALES = {"en-US": ("", None, "Close"), "de-DE": ("_de", "Akzeptieren", "Schließen")}


def session(locale, data, hour):
    return driver.Game("--scene", "Stage/RankFive", "--size", "540x960", "--locale", locale, "--now",
                       f"2027-01-05T{hour}:00:00Z", program="stage", data=data, allowed_errors=[SHOP_OPENING])


def close_popups(game):
    for _ in range(5):
        if not [thing for thing in game.dump() if "/Popups/" in thing["path"]]:
            return
        game.do("key Escape", "wait 2")


class AdvisorVideo(driver.PlayTest):
    def test_a_watched_video_pays_the_advisor_offer(self):
        for locale, (suffix, consent, close) in LOCALES.items():
            data = f"data{suffix}"
            # A first session reaches the rank where the shop opens with its advisor offers.
            with session(locale, data, 12) as game:
                if consent:
                    game.do(f'wait-for "{consent}" 10', f'tap "{consent}"')
                game.do("wait 12")
            with session(locale, data, 13) as game:
                game.do("wait 12")
                close_popups(game)
                game.do("tap HUDBottom/Frame/Buttons/Shop", "wait 4")
                close_popups(game)
                game.do("drag 270 800 270 200", "wait 2", "drag 270 800 270 200", "wait 2",
                        f"screenshot advisor_offers{suffix}.png", f"tap {VIDEO}", f"wait-for {CONFIRM} 5", "wait 1",
                        f"screenshot advisor_confirm{suffix}.png", f"tap {CONFIRM}", f'wait-for "{close}" 5',
                        "wait 11", f'tap "{close}"', f'wait-gone "{close}" 3', "wait 3",
                        f"screenshot advisor_paid{suffix}.png")
                self.assertTrue([thing for thing in game.dump() if "/ScreenRewards/" in thing["path"]],
                                "the advisor's cards are revealed")


unittest.main()
