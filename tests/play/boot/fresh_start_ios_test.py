"""On iOS the game tests the connection itself, against a time server: here one of our own on this machine."""

import socket
import struct
import sys
import threading
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

NTP_EPOCH_OFFSET = 2208988800


class TimeServer:
    """Answers every query with the time now."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.2)
        self.port = self.socket.getsockname()[1]
        self.is_running = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while self.is_running:
            try:
                _, sender = self.socket.recvfrom(512)
            except OSError:
                continue
            seconds = int(time.time()) + NTP_EPOCH_OFFSET
            reply = bytes([0x1C]) + bytes(39) + struct.pack(">II", seconds, 0)
            self.socket.sendto(reply, sender)

    def close(self):
        self.is_running = False
        self.thread.join()
        self.socket.close()


class FreshStartOnIOS(driver.PlayTest):
    def test_the_tracking_question_comes_after_the_notice_and_its_answer_lets_the_game_become_playable(self):
        server = TimeServer()
        self.addCleanup(server.close)
        Path("data").mkdir()
        Path("data/settings.ini").write_text(f"[time]\nhosts = 127.0.0.1\nport = {server.port}\n", encoding="utf-8")
        with driver.Game("--platform", "ios") as game:
            # The phone asks its own question over the game, and the start waits for the answer.
            game.do('wait-for "Personalised ads" 20', "wait 0.5", "screenshot tracking_question.png", 'tap "Allow"',
                    "wait 10")
            log = game.log
        self.assertRegex(log, r"(?m)^--- Showing ScreenLanding ---")
        self.assertRegex(log, r"(?m)^--- Requesting iOS Ad Tracking Permissions ---")
        self.assertLess(log.index("--- Showing ScreenLanding ---"), log.index("--- Requesting iOS Ad Tracking"))
        self.assertRegex(log, r"(?m)^--- Game Is Now Playable --- Time:")


unittest.main()
