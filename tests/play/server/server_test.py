"""Our server inside the game, and alone for a game that is given its address."""

import sqlite3
import subprocess
import unittest
from pathlib import Path

import driver


def tables(file):
    with sqlite3.connect(file) as database:
        return {row[0] for row in database.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}


class Server(driver.PlayTest):
    def test_the_game_starts_its_own_server_in_the_data_folder(self):
        with driver.Game() as game:
            game.do("wait 2")
        self.assertIn("core_sessions", tables("data/server/server.sqlite"))

    def test_the_game_uses_the_server_it_is_given(self):
        server = subprocess.Popen([str(driver.BUILD / "vorskzuvo-server"), "--data-dir", "alone", "--locale", "de-DE"],
                                  stdout=subprocess.PIPE, encoding="utf-8")
        self.addCleanup(server.kill)
        url = server.stdout.readline().strip()
        self.assertRegex(url, r"^http://127\.0\.0\.1:\d+$")
        with driver.Game("--server", url) as game:
            game.do("wait 2")
        self.assertFalse(Path("data/server").exists(), "no second server was started")
        server.terminate()
        self.assertEqual(server.wait(timeout=10), 0)
        self.assertIn("core_keys", tables("alone/server.sqlite"))

    def test_a_bad_option_is_refused(self):
        result = subprocess.run([str(driver.BUILD / "vorskzuvo-server"), "--port", "70000"], capture_output=True)
        self.assertEqual(result.returncode, 2)


unittest.main()
