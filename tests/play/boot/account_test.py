"""A fresh start makes an account on the server; the next start logs in to it and makes no other."""

import re
import sqlite3
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

STORE = Path("data/server/server.sqlite")
PLAYABLE = r"(?m)^--- Game Is Now Playable --- Time:"


def accounts():
    with sqlite3.connect(f"file:{STORE}?mode=ro", uri=True) as store:
        return store.execute("SELECT qv_id FROM accounts_users").fetchall()


def secrets_of(log):
    """Token or password values that a log line gives away."""
    return re.findall(r"(?i)\"?(?:session_token|token|password)\"?\s*[:=]\s*\"?([^\s\",}]{6,})", log)


class Account(driver.PlayTest):
    def test_a_fresh_start_creates_one_account_and_the_next_start_reuses_it(self):
        with driver.Game() as game:
            game.do("wait 12")
            first_log = game.log
        self.assertRegex(first_log, PLAYABLE)
        created = accounts()
        self.assertEqual(len(created), 1, "the fresh start made one account")
        self.assertEqual(secrets_of(first_log), [], "the log gives no token or password away")

        with driver.Game() as game:
            game.do("wait 8")
            second_log = game.log
        self.assertRegex(second_log, PLAYABLE)
        self.assertEqual(accounts(), created, "the second start logged in to the same account")
        self.assertEqual(secrets_of(second_log), [])


unittest.main()
