"""Kills the game (SIGKILL) at a random moment, 200 times on one save: during the start, during play and across an
auto-save. After each kill the save must read whole and hold at least what the last auto-save before the kill held,
and the next start must load it with no logged error. VZ_KILLS sets how many kills. It takes minutes, so it is no
ctest test; from tests/play:
VZ_BUILD_DIR=../../build/dev python3 -B run.py tapper/kills.py ../../build/dev/play/kills"""

import contextlib
import datetime
import os
import random
import re
import struct
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402
import tapper  # noqa: E402

KILLS = int(os.environ.get("VZ_KILLS", "200"))
SIZE = ("--size", "540x960")
SAVE = Path("data/VorskZuvoSave.sav")
SETTINGS = Path(__file__).resolve().parents[3] / "content/settings/save.ini"
OFFLINE = (r"Network is unreachable", r"Timeout was reached", r"\(CallFailed\)")
# Long enough to take an auto-save (every 30 s of play) with it, most of the time.
ACROSS_A_SAVE = 40
HEADER = struct.Struct("<III")
SECTIONS = ("<i", "<f", "<d", None)


def arc4(key, data):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]
    out = bytearray(len(data))
    i = j = 0
    for n, byte in enumerate(data):
        i = (i + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        out[n] = byte ^ state[(state[i] + state[j]) % 256]
    return bytes(out)


def save_key():
    return re.search(r"(?m)^encryption_key\s*=\s*(\S+)", SETTINGS.read_text(encoding="utf-8")).group(1).encode()


def read_save(path):
    """Every value of a save file, by section and key. Fails on a file that is cut short, garbled or too long."""
    raw = path.read_bytes()
    size, _, is_enciphered = HEADER.unpack_from(raw)
    assert size == HEADER.size, f"{path}: a header of {size} bytes"
    body = arc4(save_key(), raw[size:]) if is_enciphered else raw[size:]
    at = 0

    def take(count):
        nonlocal at
        assert 0 <= count <= len(body) - at, f"{path}: ends too early"
        at += count
        return body[at - count:at]

    values = {}
    for section, form in enumerate(SECTIONS):
        count = struct.unpack("<i", take(4))[0]
        numbers = [struct.unpack(form, take(struct.calcsize(form)))[0] if form else
                   take(struct.unpack("<i", take(4))[0]).decode("ascii") for _ in range(count)]
        for number in numbers:
            values[(section, take(struct.unpack("<i", take(4))[0]).decode("ascii"))] = number
    assert at == len(body), f"{path}: {len(body) - at} bytes after the last section"
    return values


def stamp(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


# Values that only grow, and one that never changes.
GROWING = ((0, "Main::Session"), (0, "PlayerRankManager::Rank"), (2, "TimeManager::PlayTimeSeconds"))
STEADY = ((2, "TimeManager::InstallTime"),)


def lost(before, after):
    """What the save after the kill lacks of the one before: a key that is gone, a count or clock that went back, the
    install time changed. Other values may have moved on either way."""
    gone = [f"{key} is gone" for key in before if key not in after]
    back = [f"{key} went from {before[key]} to {after.get(key)}" for key in GROWING
            if key in before and not after.get(key, before[key] - 1) >= before[key]]
    changed = [f"{key} changed" for key in STEADY if before.get(key) != after.get(key)]
    return sorted(gone) + back + changed


class Kills(driver.PlayTest):
    def test_a_kill_loses_nothing_beyond_the_last_save(self):
        dice = random.Random(int(os.environ.get("VZ_TAPPER_SEED", "1")))
        clock = datetime.datetime(2027, 1, 5, 12, tzinfo=datetime.timezone.utc)
        with driver.Game(*SIZE, "--scene", "Stage/RankFive", "--now", stamp(clock), program="stage") as game:
            game.do("wait 8")
        # How long, in real seconds, each last command took the first time it ran to its end.
        lengths = {}
        figures = {"start": 0, "play": 0, "across a save": 0, "saved since": 0}
        for kill in range(KILLS):
            clock += datetime.timedelta(minutes=dice.choice((1, 20, 90)))
            before = read_save(SAVE)
            moment = dice.choices(("start", "play", "across a save"), weights=(2, 3, 5))[0]
            figures[moment] += 1

            def start():
                return driver.Game(*SIZE, "--now", stamp(clock), "--seed", str(kill), allowed_errors=OFFLINE)

            someone = tapper.Tapper(start, kill)
            if moment == "start":
                time.sleep(dice.uniform(0, 4))
            else:
                someone.ask("wait 10")
                for _ in range(dice.randrange(15)):
                    someone.move()
                # The game waits for the next command: what is on disk now is the last save.
                someone.ask("wait 0.1")
                before = read_save(SAVE)
                last = f"wait {ACROSS_A_SAVE if moment == 'across a save' else 2}"
                began = time.monotonic()
                someone.game.process.stdin.write(last + "\n")
                someone.game.process.stdin.flush()
                if last in lengths:
                    time.sleep(dice.uniform(0, lengths[last]))
                else:
                    someone.game.process.stdout.readline()
                    lengths[last] = time.monotonic() - began
            game = someone.game
            game.process.kill()
            game.process.wait()
            with contextlib.suppress(BrokenPipeError):
                game.process.stdin.close()
            game.process.stdout.close()
            faults = [line for line in game.log.splitlines() if driver.LOGGED_FAULT.search(line)
                      and not any(re.search(allowed, line) for allowed in OFFLINE)]
            self.assertEqual(faults, [], f"kill {kill} ({moment})")
            after = read_save(SAVE)
            figures["saved since"] += after != before
            self.assertEqual(lost(before, after), [], f"kill {kill} ({moment})")
        figures["temporary files left"] = len(list(SAVE.parent.glob("*.tmp")))
        # The last start loads what the last kill left, and plays on.
        with driver.Game(*SIZE, "--now", stamp(clock + datetime.timedelta(hours=1)), allowed_errors=OFFLINE) as game:
            game.do("wait 40")
        self.assertEqual(lost(after, read_save(SAVE)), [])
        print(f"{KILLS} kills: {figures}; real seconds of the last commands {lengths}", flush=True)


unittest.main()
