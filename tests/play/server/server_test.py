"""Our server inside the game, and alone for a game that is given its address."""

import contextlib
import os
import socket
import sqlite3
import stat
import subprocess
import threading
import time
import unittest
from pathlib import Path

import driver


# What a broken server does with a request: answers garbage, hangs up at once, sends a huge header, or answers late.
BROKEN = {
    "garbage": lambda link: link.sendall(b"\x00\xffno answer of the web\r\n\r\n"),
    "hang-up": lambda link: None,
    "huge header": lambda link: link.sendall(b"HTTP/1.1 200 OK\r\nX-Pad: " + b"a" * (8 << 20) + b"\r\n\r\n"),
    "late": lambda link: time.sleep(30) or link.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"),
}


def broken_server(answer):
    """The address of a server that treats every request so, for the life of the test."""
    listener = socket.create_server(("127.0.0.1", 0))

    def serve(link):
        with link:
            try:
                link.recv(65536)
                answer(link)
            except OSError:
                pass

    def accept():
        while True:
            threading.Thread(target=serve, args=(listener.accept()[0],), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return f"http://127.0.0.1:{listener.getsockname()[1]}"


def listening_ports(pid):
    """The TCP ports on which the process listens, on any address."""
    inodes = set()
    for link in Path(f"/proc/{pid}/fd").iterdir():
        with contextlib.suppress(OSError):
            target = os.readlink(link)
            if target.startswith("socket:["):
                inodes.add(target[len("socket:["):-1])
    ports = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        for line in Path(table).read_text(encoding="ascii").splitlines()[1:]:
            fields = line.split()
            if fields[3] == "0A" and fields[9] in inodes:
                ports.append(int(fields[1].rsplit(":", 1)[1], 16))
    return ports


def connects_as_nobody(path):
    """Whether a process of the user "nobody" can connect to the socket."""
    child = os.fork()
    if child == 0:
        try:
            os.setgid(65534)
            os.setuid(65534)
            with socket.socket(socket.AF_UNIX) as link:
                link.connect(str(path))
            os._exit(0)
        except PermissionError:
            os._exit(1)
        except BaseException:
            os._exit(2)
    return {0: True, 1: False}[os.waitstatus_to_exitcode(os.waitpid(child, 0)[1])]


def tables(file):
    with sqlite3.connect(file) as database:
        return {row[0] for row in database.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}


class Server(driver.PlayTest):
    def test_the_game_starts_its_own_server_in_the_data_folder(self):
        with driver.Game() as game:
            game.do("wait 2")
        self.assertIn("core_sessions", tables("data/server/server.sqlite"))

    def test_only_its_user_reaches_the_server_inside_the_game(self):
        socket_file = Path("data/server/server.sock")
        with driver.Game() as game:
            game.do("wait 12")
            self.assertEqual(listening_ports(game.process.pid), [], "no TCP port to sign in through")
            self.assertTrue(stat.S_ISSOCK(socket_file.lstat().st_mode))
            self.assertEqual(stat.S_IMODE(socket_file.lstat().st_mode), 0o600)
            if os.geteuid() == 0:
                self.assertFalse(connects_as_nobody(socket_file))
            log = game.log
        self.assertRegex(log, r"(?m)^--- Game Is Now Playable --- Time:")
        with sqlite3.connect("file:data/server/server.sqlite?mode=ro", uri=True) as store:
            self.assertEqual(len(store.execute("SELECT qv_id FROM accounts_users").fetchall()), 1,
                             "the game made its account through the socket")
        self.assertFalse(socket_file.exists(), "the socket goes with the game")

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

    def test_a_broken_server_keeps_the_game_waiting_and_the_log_says_why(self):
        for kind, answer in BROKEN.items():
            with self.subTest(kind):
                url = broken_server(answer)
                with driver.Game("--server", url, data=kind) as game:
                    game.do("wait 12")
                    log = game.log
                self.assertIn(f"The network counts as absent: no usable answer from the server {url} (", log)
                self.assertIn("Checked again every 2 s", log)
                self.assertIn("--- Waiting For Network Connection ---", log)
                self.assertNotIn("Initializing Accounts Manager", log)

    def test_a_bad_option_is_refused(self):
        result = subprocess.run([str(driver.BUILD / "vorskzuvo-server"), "--port", "70000"], capture_output=True)
        self.assertEqual(result.returncode, 2)
        long = "7" * 100000
        for options in (["--port", long], [long], [f"--port={long}"]):
            with self.subTest(len(options)):
                result = subprocess.run([str(driver.BUILD / "vorskzuvo-server"), *options], capture_output=True,
                                        text=True)
                self.assertEqual(result.returncode, 2)
                self.assertIn("7" * 60 + "… (100000 characters)", result.stderr)
                self.assertLess(len(result.stderr), 300, result.stderr)


unittest.main()
