"""Rewarded videos by taps on the real program: a watched video starts the profit boost and gives the bigger crate; a
video closed early pays nothing; a video that cannot play offers the consolation prize, which pays anyway and then
rests; offline, the player is told so and nothing is asked of the ad network."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

CARD = "ScreenProfitBoost/Frame/SafeArea/BetweenBars/Body/Card"
VIDEO = f"{CARD}/Video"
LOCALES = {
    "en-US": {"suffix": "", "consent": None, "close": "Close", "collect": "Collect", "open": "Open for free",
              "offline": "No connection right now.", "not_ready": "No video is ready yet. Try again in a moment.",
              "consolation": "The video took a break", "free": "Free crate!", "card_open": "Open"},
    "de-DE": {"suffix": "_de", "consent": "Akzeptieren", "close": "Schließen", "collect": "Einsammeln",
              "open": "Gratis öffnen", "offline": "Gerade keine Verbindung.",
              "not_ready": "Noch ist kein Video bereit. Versuch es gleich noch einmal.",
              "consolation": "Das Video macht Pause", "free": "Gratis-Kiste!", "card_open": "Öffnen"},
}
# What the services log once the device is cut off.
OFFLINE = r"Network is unreachable|CallFailed"
# A day later the session has lapsed, and the first call says so before it is renewed.
EXPIRED = r"The session has expired"
# One crate of the free crate's kind always comes with the choice of its bigger twin.
CHOICE_ALWAYS = '{"name": "CrateChoice", "order": 20, "contents": {"float:Crates.Main.ChooseYourBriefcase.Chance": 1}}'


def later_session(locale, data, *options, first_run=True, video=None, **how):
    """The real program, for a player past the ranks where the profit boost and the free crate open; `video` is how
    the stand-in video network answers ("fail", "no-fill"). With `first_run`, the player gets there first."""
    later = driver.play_up_to("Stage/RankFive", data, locale) if first_run else "2027-01-06T13:00:00Z"
    if video:
        ads(data, video)
    return driver.Game("--size", "540x960", "--locale", locale, "--now", later, *options, data=data, **how)


def boost_screen(locale, data="data", video=None, **how):
    game = later_session(locale, data, video=video, **how)
    game.do("wait-for HUDBottom/Frame/Buttons/Boost 30", "wait 8")
    game.close_popups()
    game.do("tap HUDBottom/Frame/Buttons/Boost", f"wait-for {VIDEO} 10", "wait 3")
    return game


def ads(data, video):
    Path(data).mkdir(exist_ok=True)
    (Path(data) / "settings.ini").write_text(f"[ads]\nvideo = {video}\n", encoding="utf-8")


def is_boosting(game):
    return bool(game.find(f"{CARD}/Active/Time"))


class Videos(driver.PlayTest):
    def test_a_watched_video_starts_the_profit_boost(self):
        for locale, words in LOCALES.items():
            with boost_screen(locale, f"data{words['suffix']}") as game:
                self.assertFalse(is_boosting(game))
                game.do(f"tap {VIDEO}", f'wait-for "{words["close"]}" 5', "wait 1",
                        f"screenshot advert{words['suffix']}.png")
                # The countdown runs out, and then the advert may close.
                game.do("wait 11", f'tap "{words["close"]}"', f'wait-gone "{words["close"]}" 3', "wait 2",
                        f"screenshot boosted{words['suffix']}.png")
                self.assertTrue(is_boosting(game))

    def test_a_video_closed_early_pays_nothing(self):
        with boost_screen("en-US") as game:
            game.do(f"tap {VIDEO}", 'wait-for "Close" 5', "wait 3", 'tap "Close"', 'wait-gone "Close" 3', "wait 12",
                    "screenshot closed_early.png")
            self.assertFalse(is_boosting(game))
            self.assertTrue(game.find(f"{CARD}/Inactive/Caption"))

    def test_a_video_that_cannot_play_offers_the_consolation_once(self):
        for locale, words in LOCALES.items():
            data = f"data{words['suffix']}"
            with boost_screen(locale, data, video="fail") as game:
                game.do(f"tap {VIDEO}", f'wait-for "{words["consolation"]}" 10', "wait 1",
                        f"screenshot consolation{words['suffix']}.png")
                self.assertFalse(is_boosting(game))
                game.do(f'tap "{words["collect"]}"', f'wait-gone "{words["consolation"]}" 3', "wait 3")
                self.assertTrue(is_boosting(game))
                # Within its rest a second failure gets only the failure's word.
                game.do("wait 2", f"tap {VIDEO}", f'wait-for "{words["not_ready"]}" 10', "wait 0.5",
                        f"screenshot not_ready{words['suffix']}.png")
                self.assertFalse(game.find(f'"{words["consolation"]}"'))
                self.assertFalse([thing for thing in game.dump() if thing["text"] == words["consolation"]])

    def test_offline_the_player_is_told_so(self):
        for locale, words in LOCALES.items():
            with boost_screen(locale, f"data{words['suffix']}", allowed_errors=[OFFLINE]) as game:
                game.do("network off", "wait 2", f"tap {VIDEO}", f'wait-for "{words["offline"]}" 5',
                        f"screenshot offline{words['suffix']}.png", "wait 3")
                self.assertFalse([thing for thing in game.dump() if thing["text"] == words["close"]])
                self.assertFalse(is_boosting(game))

    def choose_crate(self, locale, video=None):
        """The shop's free crate, on the day after the ranks where it opens, offered with its bigger twin for a
        video."""
        words = LOCALES[locale]
        data = Path(f"data{words['suffix']}")
        (data / "rconfigs").mkdir(parents=True, exist_ok=True)
        (data / "rconfigs" / "choice.rcfg").write_text(CHOICE_ALWAYS, encoding="utf-8")
        driver.play_up_to("Stage/RankFive", data, locale)
        game = later_session(locale, data, first_run=False, video=video, allowed_errors=[EXPIRED])
        game.do("wait-for HUDBottom/Frame/Buttons/Shop 30", "wait 8")
        game.close_popups()
        # Once a video has loaded, the crate offers its bigger twin.
        game.do("tap HUDBottom/Frame/Buttons/Shop", f'wait-for "{words["free"]}" 10', "wait 1",
                f'tap "{words["free"]}"', "wait 1.5", f'tap "{words["card_open"]}"', f'wait-for "{words["open"]}" 5',
                "wait 1", f'tap "{words["open"]}"', "wait-for Crate01/Watch 5", "wait 2")
        return game

    def test_a_watched_video_gives_the_bigger_crate(self):
        for locale, words in LOCALES.items():
            with self.choose_crate(locale) as game:
                game.do(f"screenshot choose_crate{words['suffix']}.png", "tap Crate01/Watch",
                        f'wait-for "{words["close"]}" 5', "wait 11", f'tap "{words["close"]}"', "wait 3",
                        f"screenshot bigger_crate{words['suffix']}.png")
                names = [thing["text"] for thing in game.dump() if thing["text"]]
                self.assertTrue(any(name.startswith(("Deluxe", "Luxus")) for name in names), names)

    def test_closing_the_consolation_by_the_back_key_closes_every_popup_and_pays(self):
        words = LOCALES["en-US"]
        with self.choose_crate("en-US", video="fail") as game:
            game.do("tap Crate01/Watch", f'wait-for "{words["consolation"]}" 10', "wait 1",
                    "screenshot consolation_over_crates.png", "key Escape", "wait 3",
                    "screenshot consolation_paid.png")
            shown = game.dump()
            self.assertFalse([thing for thing in shown if "/Popups/" in thing["path"]], "no popup is left")
            names = [thing["text"] for thing in shown if thing["text"]]
            self.assertTrue(any(name.startswith("Deluxe") for name in names), names)


unittest.main()
