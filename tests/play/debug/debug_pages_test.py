"""The debug menu's pages under --debug-build: the main menu leads only to the framework's pages, every page opens, an
override outlasts a restart, an error is raised, paged and dismissed, the companion app's option files apply, and no
page or export shows a secret."""

import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

HERE = Path(__file__).resolve().parent
SECRET = "hunter2-secret"


def menu_lines(game):
    """The texts of the debug menu's lines, in their order on screen."""
    return [thing["text"] for thing in game.dump() if thing["path"].endswith("Gui") and thing["text"]]


def open_lines(game, *lines):
    """Taps each line in turn, waiting for it to be drawn."""
    for line in lines:
        game.do(f'wait-for "{line}"', f'tap "{line}"', "wait 0.1")


def tap_thing(game, matches):
    """Taps the middle of the first visible thing whose text matches."""
    things = [thing for thing in game.dump() if thing["text"] and matches(thing["text"])]
    assert things, "nothing matches"
    x, y, width, height = things[0]["rect"]
    game.do(f"tap {x + width // 2} {y + height // 2}", "wait 0.1")


def banner_texts(game):
    return [thing["text"] for thing in game.dump() if "test error" in thing["text"] and "ERROR_" not in thing["text"]]


class DebugPages(driver.PlayTest):
    def start(self, *options, **how):
        return driver.Game("--debug-build", *options, **how)

    def test_every_page_opens_and_goes_back(self):
        pages = {
            "AccountsManager": ["IsLoggedIn ", "PasswordHash ", "SessionToken "],
            "ABTest": ["[Variables]", "[-----]", "Write Variables to Log", "Clear Overrides"],
            "AdSystem": [
                "IsInitialized: ",
                "-----Adapter Init Status",
                "-----Third Party Tools",
                "[AppLovinMax Debugger]",
            ],
            "CloudSave": ["URL: ", "Load Header", "Available Saves:"],
            "DebugManager": ["LogLevel: ", "StackTrace Min: ", "Detailed StackTraces: ", "[Systems]"],
            "ErrorDisplay": ["[All Logs]", "[Errors]", "[Generate Test Logs]"],
            "Network": ["[System Urls]", "-----GameLogic", "[Environment Settings]"],
            "NetworkStateManager": ["IsConnected: ", "DebugConnectedState: ", "Current NetworkType: "],
            "QAToolkit": ["IsAvailable: False", "QAToolkit is not installed!"],
            "UserFeedback": ["Send Feedback", "TargetEmail: ", "BodyText: Debug Menu Feedback Email"],
            "UserIDs": ["-----", "Reset Username"],
        }
        with self.start() as game:
            game.do('wait-for "[Debug]" 60', 'tap "[Debug]"', 'wait-for "[Ostrik]"')
            entries = [line for line in menu_lines(game) if line.startswith("[") and line != "[Debug]"]
            self.assertEqual(entries, ["[Ostrik]"], "the main menu holds the framework's entry and nothing else")
            open_lines(game, "[Ostrik]")
            top = menu_lines(game)
            self.assertLess(top.index("[AccountsManager]"), top.index("[ABTest]"))
            for label, expected in pages.items():
                open_lines(game, f"[{label}]")
                lines = menu_lines(game)
                for start in expected:
                    self.assertTrue(any(line.startswith(start) for line in lines), f"{label}: {start} in {lines}")
                game.do('tap "[Go Back]"', "wait 0.1", f'wait-for "[{label}]"')

    def test_an_override_outlasts_a_restart_until_it_is_cleared(self):
        variable = ["[Debug]", "[Ostrik]", "[ABTest]", "[Variables]"]
        with self.start() as game:
            open_lines(game, *variable, "[ATT.DialogEnabled = true]", "ATT.DialogEnabled = true")
            game.do('wait-for "ATT.DialogEnabled = false"', 'wait-for "Clear Override"')
            open_lines(game, "[Go Back]", "[Go Back]", "Save Overrides")
        with self.start() as game:
            open_lines(game, *variable)
            game.do('wait-for "[ATT.DialogEnabled = false]"', "screenshot overridden.png")
            open_lines(game, "[Go Back]", "Clear Overrides", "[Variables]")
            game.do('wait-for "[ATT.DialogEnabled = true]"')
        with self.start() as game:
            open_lines(game, *variable)
            game.do('wait-for "[ATT.DialogEnabled = true]"')

    def test_no_page_or_listing_shows_a_secret(self):
        with self.start() as game:
            open_lines(game, "[Debug]", "[Ostrik]", "[ABTest]", "[Variables]", "[Feedback >]",
                       "[SenderPassword = ]", "Feedback.SenderPassword = ")
            game.do(f"type {SECRET}", "key Return", 'wait-for "Feedback.SenderPassword = ********"')
            self.assertFalse(any(SECRET in line for line in menu_lines(game)))
            open_lines(game, "Feedback.SenderPassword = ********")
            self.assertEqual([thing["text"] for thing in game.find("TextPrompt")], [""],
                             "the keyboard starts empty, not with the secret")
            game.do("key Escape", 'wait-for "Feedback.SenderPassword = ********"')
            open_lines(game, "[Go Back]")
            game.do('wait-for "[SenderPassword = ********]"')
            open_lines(game, "[Go Back]", "[Go Back]", "Write Variables to Log", "Save Overrides")
            game.do("wait 0.2")
            self.assertIn("Feedback.SenderPassword: \"********\"", game.log)
            self.assertNotIn(SECRET, game.log)
        saved = list(Path("data").rglob("debug-overrides.rcfg"))
        self.assertTrue(saved)
        # The tester's own override file is the one place that keeps the typed value, so that it can be loaded again.
        self.assertIn(SECRET, saved[0].read_text())

    def test_an_error_is_raised_paged_and_dismissed(self):
        with self.start(allowed_errors=["DebugMenuErrorDisplay test"]) as game:
            open_lines(game, "[Debug]", "[Ostrik]", "[ErrorDisplay]", "[Generate Test Logs]", "Generate Error",
                       "Generate Error")
            game.do('wait-for "--> 1"', "screenshot two_errors.png")
            open_lines(game, "--> 1")
            game.do('wait-for "1 <--"')
            for _ in range(2):
                tap_thing(game, lambda text: "test error" in text and "ERROR_" not in text)
            self.assertEqual(banner_texts(game), [])

            open_lines(game, "[Go Back]", "[Errors]")
            # The first 30 characters, and the same message counted twice.
            line = "ERROR_00: DebugMenuErrorDisplay test err  [x2]"
            self.assertEqual([text for text in menu_lines(game) if text.startswith("ERROR_")], [line])
            open_lines(game, line)
            self.assertNotIn("[Go Back]", menu_lines(game), "the menu closes before the message shows")
            self.assertTrue(banner_texts(game), "the message shows again")
            game.do("screenshot shown_again.png")
            tap_thing(game, lambda text: "test error" in text and "ERROR_" not in text)
            self.assertEqual(banner_texts(game), [])

    def test_a_tap_on_the_error_banner_never_reaches_the_game_below(self):
        with self.start("--locale", "de-DE", allowed_errors=["DebugMenuErrorDisplay test"]) as game:
            game.do("wait-for NoticeEU/Accept 60", "wait 1")
            x, y, width, height = game.find("NoticeEU/Accept/Default")[0]["rect"]
            accept = f"tap {x + width // 2} {y + height // 2}"
            open_lines(game, "[Debug]", "[Ostrik]", "[ErrorDisplay]", "[Generate Test Logs]", "Generate Error")
            game.do("wait 0.5")
            self.assertTrue(banner_texts(game))
            game.do(accept, "wait 1")
            self.assertEqual(banner_texts(game), [], "the tap went to the banner")
            self.assertTrue(game.find("NoticeEU/Accept/Default"), "and not to the notice under it")
            game.do(accept, "wait-gone NoticeEU/Accept 5")

    def test_the_companion_apps_option_files_apply(self):
        shutil.copytree(HERE / "qa", "data/QAToolkit")
        with self.start() as game:
            open_lines(game, "[Debug]", "[Ostrik]", "[QAToolkit]")
            lines = menu_lines(game)
            for line in ["IsAvailable: True", "IsReady: True", "Version: 2.01", "  GameOptionsEnabled: True"]:
                self.assertIn(line, lines)
            open_lines(game, "[GameOptions]")
            lines = menu_lines(game)
            self.assertIn("IsEnabled: True", lines)
            self.assertIn("File: GameOptions.txt", lines)
            self.assertIn("  AdSystem.DisableIncentVideo: True", lines)
            game.do("screenshot game_options.png")
            open_lines(game, "[Go Back]", "[DateTime Overrides]")
            self.assertIn("DateTimeOverrides Enabled: False", menu_lines(game))


unittest.main()
