"""A gift composed in the support tool reaches the player, whose claim pays it exactly once: also when the network
drops during the claim or the server fails in its middle, and across a restart."""

import base64
import hashlib
import re
import sqlite3
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

STAFF, PASSWORD = "staff@vorskzuvo.com", "cabbage-lantern-42"


def password_check(password, salt=b"vorsk-test-salt!", iterations=2000):
    key = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, iterations)
    return f"pbkdf2-sha256${iterations}${base64.b64encode(salt).decode()}${base64.b64encode(key).decode()}"


def player_id():
    found = re.search(r"^string\tAccountsManager::qv_id\t(\S+)$", Path("data/preferences.txt").read_text(), re.M)
    assert found, "the player has no account yet"
    return found.group(1)


def retype(field, text):
    """Taps the field, empties it and types the text."""
    return (f"tap {field}", "key End", *["key Backspace"] * 60, f"type {text}")


def server_fails(when, fails=True):
    """The server's store refuses a change to the packets, as a server that fails in the middle of a call:
    `when` is "INSERT" for a new packet or "UPDATE OF consumed" for a claim."""
    with sqlite3.connect("data/server/server.sqlite", timeout=10) as store:
        store.execute("DROP TRIGGER IF EXISTS failing_store")
        if fails:
            store.execute(f"CREATE TRIGGER failing_store BEFORE {when} ON packets_queue "
                          "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")


def gems(game):
    return float(game.text("Frame/Premium/Label").replace(",", ""))


class SupportGift(driver.PlayTest):
    def test_a_gift_is_paid_once_through_a_failed_claim_and_a_restart(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard()
            game.do("wait-for HUD 60", "wait 2")
            before = gems(game)
        Path("data/settings.ini").write_text(f"[support]\npassword_hash = {password_check(PASSWORD)}\n")

        # No mail server is set up here, so the receipt cannot go out: the gift is stored all the same.
        with driver.Game("--size", "540x960", "--support-tool",
                         allowed_errors=[r"ScreenCloudPatch", r"on_add_packet_finished_listener"]) as tool:
            tool.do("wait-for ScreenCustomerService 60", "wait 1", "tap Login/Email/Field", "type wrong@other.test",
                    "tap Login/Password/Field", "type nope", "tap LogIn/Default", "wait 0.5")
            self.assertTrue(tool.find("Email/Error"))
            self.assertTrue(tool.find("Password/Error"))
            tool.do(*retype("Login/Email/Field", STAFF), *retype("Login/Password/Field", PASSWORD), "tap LogIn/Default", "wait-for Form/Pick 5", "wait 0.5",
                    "tap Types/Currency/Toggle", "tap Form/Pick/Default", "wait-for List/Rows 5", "wait 0.5",
                    "tap Filter", "type Premium", "wait 0.5", 'tap "CurrencyPremium"', "wait-for Value 5",
                    *retype("Value", "40"), "tap Player/Field", f"type {player_id()}",
                    "tap Message/Field", "type Sorry about the trucks", "tap Validate/Default", "wait 0.5")
            # An edit after the check needs another check before it can go out.
            tool.do("tap Message/Field", "key End", "type !", "wait 0.5")
            self.assertFalse(tool.find("Send/Default"))
            tool.do("tap Validate/Default", "wait 0.5", "screenshot tool_form.png")
            # The server fails to store the gift: the failure shows, the form stays, and no receipt is sent.
            server_fails("INSERT")
            tool.do("tap Send/Default", "wait-for Failed 30", "wait 1", "screenshot tool_failed.png")
            self.assertTrue(tool.find("Send/Default"))
            self.assertNotIn("ScreenCloudPatch", tool.log)
            server_fails("INSERT", False)
            tool.do("tap Send/Default", "wait-for Complete 30", "wait 1", "screenshot tool_complete.png")

        with driver.Game("--size", "540x960", allowed_errors=[r"consume_packets|UserPackets"]) as game:
            game.do("wait-for PopupRewardsCSTool 60", "wait 1", "screenshot gift.png")
            self.assertIn("Sorry about the trucks!", " ".join(thing["text"] for thing in game.dump()))
            game.do("network off", "tap Claim/Default", "wait 6")
            # The claim did not reach the server: nothing paid, and the gift can be claimed again.
            self.assertEqual(gems(game), before)
            # The claim reaches the server, which fails while consuming it: nothing paid, and it can be claimed again.
            game.do("network on", "wait 3", "wait-for Claim/Default 20")
            server_fails("UPDATE OF consumed")
            game.do("tap Claim/Default", "wait 6")
            self.assertEqual(gems(game), before)
            self.assertIn("Sorry about the trucks!", " ".join(thing["text"] for thing in game.dump()))
            server_fails("UPDATE OF consumed", False)
            game.do("wait-for Claim/Default 20", "tap Claim/Default",
                    "wait-gone PopupRewardsCSTool 30", "wait-for ScreenRewards 10", "wait 1", "screenshot reveal.png")
            game.do("wait 8")
        with driver.Game("--size", "540x960") as game:
            game.do("wait-for HUD 60", "wait 10")
            self.assertFalse(game.find("PopupRewardsCSTool"))
            self.assertEqual(gems(game), before + 40)


if __name__ == "__main__":
    unittest.main()
