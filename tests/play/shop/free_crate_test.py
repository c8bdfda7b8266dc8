"""The free crate by taps on the real program: the shop opens from the bottom bar, its button leads to the free crate,
which opens under the name that the shop gave it, card by card (taken as it is when it offers a bonus for a video), and
then counts down to the next one; the gems counter's plus leads to the shop's gems."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

WORDS = {
    "en-US": {"collect": "Collect", "shop": "Special Offers", "free": "Free crate!", "open": "Open",
              "free_open": "Open for free", "take": "Take it", "reveal": "Tap to open", "vip": "Get more with VIP", "gems": "Lucky Find"},
    "de-DE": {"collect": "Einsammeln", "shop": "Sonderangebote", "free": "Gratis-Kiste!", "open": "Öffnen",
              "free_open": "Gratis öffnen", "take": "Nehmen", "reveal": "Tippen zum Öffnen", "vip": "Mehr mit VIP", "gems": "Glücksfund"},
}
FREE_CRATE = "WidgetShopCrates/Cards/Card00"
# "2h 59m" in English, "2\u00a0Std. 59\u00a0Min." in German.
COUNTDOWN = r"(\d+\u00a0?(h|m|s|Tg\.|Std\.|Min\.|Sek\.) ?)+"


class FreeCrate(driver.PlayTest):
    def claim(self, locale):
        words = WORDS[locale]
        suffix = "" if locale == "en-US" else "_de"
        later = driver.play_up_to("Stage/Shop", "data", locale)
        with driver.Game("--size", "540x960", "--locale", locale, "--now", later) as game:
            # The player comes back after an hour away.
            game.do("wait-for PopupWelcomeBack/Frame 30", "wait 3")
            game.past_greetings()
            game.do("wait-for Buttons/Shop 30", "wait 3", "tap Buttons/Shop", f'wait-for "{words["shop"]}" 10',
                    "wait 1", f"screenshot shop_top{suffix}.png", f'tap "{words["free"]}"', "wait 1.5",
                    f"screenshot shop_free_crate{suffix}.png")
            name = game.text(f"{FREE_CRATE}/Title")
            game.do(f'tap "{words["open"]}"',
                    f'wait-for "{words["free_open"]}" 5', "wait 0.5", f"screenshot crate_info_free{suffix}.png",
                    f'tap "{words["free_open"]}"')
            self.take_as_it_is(game, words)
            game.do(f'wait-for "{words["reveal"]}" 10', f"screenshot crate_reveal{suffix}.png")
            # The crate opens under the name that the shop gave it.
            self.assertEqual(game.text("WidgetRewardCrate/Name"), name)
            # Low on the screen, where the reveal says to tap, and away from the cards that open their advisor.
            for _ in range(20):
                if [thing for thing in game.dump() if thing["text"] == words["vip"]]:
                    break
                game.do("tap 270 925", "wait 2")
            game.do(f'wait-for "{words["vip"]}" 20', "wait 1", f"screenshot free_crate_timer{suffix}.png")
            # Claimed, the free crate counts down to the next one.
            timers = [thing["text"] for thing in game.dump()
                      if FREE_CRATE in thing["path"] and re.fullmatch(COUNTDOWN, thing["text"])]
            self.assertTrue(timers, "the free crate shows its countdown")
            self.assertFalse([thing for thing in game.dump() if thing["text"] == words["free_open"]])
            game.do("tap Premium/Add/Default", "wait 2", f'wait-for "{words["gems"]}" 5',
                    f"screenshot shop_gems{suffix}.png")

    @staticmethod
    def take_as_it_is(game, words):
        """By chance the free crate first offers a bonus for a video, in a choice between two crates: the player takes
        the crate as it is."""
        for _ in range(10):
            things = game.dump()
            if any(thing["text"] == words["reveal"] for thing in things):
                return
            takes = [thing for thing in things if "/PopupChooseCrate/" in f"/{thing['path']}/"
                     and thing["tappable"] and thing["text"] == words["take"]]
            if takes:
                game.do(f'tap "{words["take"]}"')
                return
            game.do("wait 0.5")

    def test_the_free_crate_is_claimed_and_counts_down(self):
        self.claim("en-US")

    def test_in_german(self):
        self.claim("de-DE")


unittest.main()
