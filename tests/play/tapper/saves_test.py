"""Saves against the worst: the game killed at random moments while it writes its save, and saves whose header or body
is damaged. After each kill the save reads whole, holds all that the save before it held, and loads with no logged
error. A damaged save is set aside whole under a name that says so and when, the player is told once, in English or
German, with "Load from cloud" as the cloud holds a save, and the new game is saved; so it is at each of many starts at
once. VZ_SAVE_KILLS sets how many kills, VZ_CLOUD_STARTS how many of those starts."""

import concurrent.futures
import contextlib
import ctypes
import datetime
import os
import random
import re
import select
import shutil
import struct
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
from save_file import HEADER, lost, read_save  # noqa: E402

KILLS = int(os.environ.get("VZ_SAVE_KILLS", "40"))
CLOUD_STARTS = int(os.environ.get("VZ_CLOUD_STARTS", "32"))
# The starts at once: each has the cloud's save read at a moment of its own.
AT_ONCE = 8
SIZE = ("--size", "540x960")
SAVE = "VorskZuvoSave.sav"
OFFLINE = (r"Network is unreachable", r"Timeout was reached", r"\(CallFailed\)")
# Each trip to the background writes the save; a burst of them makes sure that one is written.
BURST = "away 60\n" * 30
# From the creation of the save's temporary file to its rename, a save took 0.6 to 8 ms on an ext4 disk, about 3 ms in
# the middle: the kills fall within that span.
WRITE_SECONDS = 0.004
# Each damage: the header word that it changes and the value that it writes there, the bit of the body that it flips,
# or none for a file of no bytes.
DAMAGES = {"size 0": (0, 0), "size 13": (0, 13), "size 0xFFFFFFFF": (0, 0xFFFFFFFF), "version 0": (1, 0),
           "version 2": (1, 2), "version 99": (1, 99), "no bytes": None, "a bit of the body flipped": 8 * 40 + 3}
DAMAGE_LOGGED = (r"Save file corruption, Inconsistent file header sizes", r"Read save file version as",
                 r"SaveSystem: The save cannot be read; it lies whole in",
                 r"Failed to read file header", r"Save file corruption, the file does not match its check")
POPUP = "PopupSaveDamaged"
MESSAGE = f"{POPUP}/Frame/Body/Message/Text"
FOLDER = f"{POPUP}/Frame/Body/Message/Folder"
# The popup's title, its button to the cloud's save and its button on to the new game.
WORDS = {"en-US": ("Your Save Could Not Be Read", "Load from cloud", "Start anew"),
         "de-DE": ("Dein Spielstand ließ sich nicht lesen", "Aus der Cloud laden", "Neu beginnen")}


class Creations:
    """The names of the files created in a folder, as the system reports them (inotify)."""

    IN_CREATE = 0x100
    EVENT = struct.Struct("iIII")

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.descriptor = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        assert self.descriptor >= 0, os.strerror(ctypes.get_errno())
        assert self.libc.inotify_add_watch(self.descriptor, bytes(folder), self.IN_CREATE) >= 0
        self.names = []

    def __enter__(self):
        return self

    def __exit__(self, *_):
        os.close(self.descriptor)

    def forget(self):
        self.read()
        self.names = []

    def read(self):
        with contextlib.suppress(BlockingIOError):
            data = os.read(self.descriptor, 65536)
            at = 0
            while at < len(data):
                _, _, _, length = self.EVENT.unpack_from(data, at)
                at += self.EVENT.size
                self.names.append(data[at:at + length].rstrip(b"\0").decode())
                at += length

    def wait_for(self, prefix, suffix, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            select.select([self.descriptor], [], [], 0.5)
            self.read()
            if any(name.startswith(prefix) and name.endswith(suffix) for name in self.names):
                return True
        return False


def stamp(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def damaged(whole, change):
    if change is None:
        return b""
    if isinstance(change, int):
        flipped = bytearray(whole)
        flipped[HEADER.size + change // 8] ^= 1 << change % 8
        return bytes(flipped)
    words = list(HEADER.unpack_from(whole))
    words[change[0]] = change[1]
    return HEADER.pack(*words) + whole[HEADER.size:]


def logged_faults(game, allowed):
    return [line for line in game.log.splitlines()
            if driver.LOGGED_FAULT.search(line) and not any(re.search(pattern, line) for pattern in allowed)]


def save_to_the_cloud():
    """A player who has saved to the cloud, as the settings let one do, in "data"."""
    with driver.Game(*SIZE) as game:
        game.onboard()
        game.do("wait 5", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1", "tap CloudSave",
                "wait-for PopupCloudSave 10", "wait 1", "tap PopupCloudSave/Frame/Body/Save/Default",
                "wait-for PopupCloudOverrideConfirmation 10", "wait 1",
                "tap PopupCloudOverrideConfirmation/Frame/Body/Replace/Default", "wait-for PopupCloudSaveResult 10")


class Saves(driver.PlayTest):
    def test_a_kill_while_the_save_is_written_leaves_one_that_loads_whole(self):
        dice = random.Random(int(os.environ.get("VZ_TAPPER_SEED", "1")))
        clock = datetime.datetime(2027, 1, 5, 12, tzinfo=datetime.timezone.utc)
        save = Path("data") / SAVE
        with driver.Game(*SIZE, "--scene", "Stage/RankFive", "--now", stamp(clock), program="stage") as game:
            game.do("wait 8")
        in_a_write = 0
        with Creations(save.parent) as creations:
            for kill in range(KILLS):
                clock += datetime.timedelta(minutes=20)
                game = driver.Game(*SIZE, "--now", stamp(clock), "--seed", str(kill), allowed_errors=OFFLINE)
                game.do("wait 10")
                before = read_save(save)
                creations.forget()
                game.process.stdin.write(BURST)
                game.process.stdin.flush()
                # The kill comes as the save's temporary file appears, or a little later.
                self.assertTrue(creations.wait_for(f"{SAVE}.", ".tmp", 30), f"kill {kill}: no save was written")
                time.sleep(dice.uniform(0, WRITE_SECONDS))
                game.process.kill()
                game.process.wait()
                with contextlib.suppress(BrokenPipeError):
                    game.process.stdin.close()
                game.process.stdout.close()
                # A write cut short leaves its temporary file beside the save.
                in_a_write += any(save.parent.glob(f"{SAVE}.*.tmp"))
                self.assertEqual(logged_faults(game, OFFLINE), [], f"kill {kill}")
                self.assertEqual(lost(before, read_save(save)), [], f"kill {kill}")
        self.assertEqual(list(save.parent.glob("*.damaged-*")), [], "every kill left a save that reads")
        with driver.Game(*SIZE, "--now", stamp(clock + datetime.timedelta(hours=1)), allowed_errors=OFFLINE) as game:
            game.do("wait 10")
        self.assertEqual(list(save.parent.glob(f"{SAVE}.*.tmp")), [], "the next start clears what a cut write left")
        print(f"{KILLS} kills, {in_a_write} of them before the save's write had ended", flush=True)

    def test_a_damaged_save_is_set_aside_told_of_once_and_the_new_game_saved(self):
        save_to_the_cloud()
        whole = (Path("data") / SAVE).read_bytes()
        for number, (damage, change) in enumerate(DAMAGES.items()):
            with self.subTest(damage):
                data = Path(f"damage{number}/data").resolve()
                shutil.copytree("data", data, ignore=shutil.ignore_patterns(".lock", "FileLogs"))
                bad = damaged(whole, change)
                (data / SAVE).write_bytes(bad)
                locale = "de-DE" if damage == "version 99" else "en-US"
                title, to_cloud, anew = WORDS[locale]
                with driver.Game(*SIZE, "--locale", locale, "--now", "2027-01-05T13:00:00Z", data=data,
                                 allowed_errors=OFFLINE + DAMAGE_LOGGED) as game:
                    if locale in driver.CONSENT:
                        game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                    game.do(f"wait-for {POPUP} 60", f'wait-for "{to_cloud}" 30', "wait 1")
                    aside = list(data.glob("VorskZuvoSave.damaged-2027-01-05-1300[0-5][0-9].sav"))
                    self.assertEqual([path.read_bytes() for path in aside], [bad], "set aside whole, and only once")
                    self.assertIn(title, [thing["text"] for thing in game.dump()])
                    # The file's name in the message, its folder on a line of its own.
                    self.assertIn(aside[0].name, game.text(MESSAGE))
                    self.assertEqual(game.text(FOLDER), str(aside[0].parent))
                    if number == 0:
                        game.do(f'tap "{to_cloud}"', "wait-for PopupCloudLoad 10", f"wait-gone {POPUP} 5")
                    else:
                        game.do(f'tap "{anew}"', f"wait-gone {POPUP} 5", "wait-for TutorialNewPlayer_01/Box 60")
                self.assertEqual(read_save(data / SAVE)[(0, "Main::Session")], 1, "the new game is saved")
                if number == 1:
                    # Told once: the next start plays on with the new game's save, with nothing to tell.
                    with driver.Game(*SIZE, "--now", "2027-01-05T14:00:00Z", data=data, allowed_errors=OFFLINE) as game:
                        game.do("wait-for TutorialNewPlayer_01/Box 60")
                        self.assertFalse(game.find(POPUP))
                    self.assertEqual(len(list(data.glob("VorskZuvoSave.damaged-*.sav"))), 1)

    def test_the_cloud_is_offered_at_each_of_many_starts_at_once(self):
        save_to_the_cloud()

        def start(number):
            data = Path(f"start{number}/data").resolve()
            shutil.copytree("data", data, ignore=shutil.ignore_patterns(".lock", "FileLogs"))
            (data / SAVE).write_bytes(b"")
            with driver.Game(*SIZE, "--now", "2027-01-05T13:00:00Z", data=data,
                             allowed_errors=OFFLINE + DAMAGE_LOGGED) as game:
                game.do(f"wait-for {POPUP} 60")
                # The cloud's save is read about as the popup opens, before or after it listens: it is offered
                # all the same.
                return game.ask(f'wait-for "{WORDS["en-US"][1]}" 10')

        with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
            answers = list(pool.map(start, range(CLOUD_STARTS)))
        self.assertEqual({number: answer for number, answer in enumerate(answers) if answer != "ok"}, {},
                         f"of {CLOUD_STARTS} starts, {AT_ONCE} at once")


unittest.main()
