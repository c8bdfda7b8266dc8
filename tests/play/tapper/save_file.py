"""Reads the game's save file as the game writes it: a header of three 32-bit numbers (its size, the version, whether
the body is enciphered), then the int, float, double and text sections, and last the check of all that comes before it
(a mark, their count and their SHA-256). Shared by the runs that kill the game and that damage its save."""

import hashlib
import re
import struct
from pathlib import Path

SETTINGS = Path(__file__).resolve().parents[3] / "content/settings/save.ini"
HEADER = struct.Struct("<III")
CHECK = struct.Struct("<4sI32s")
CHECK_MARK = b"VZck"
SECTIONS = ("<i", "<f", "<d", None)
# Values that only grow, and one that never changes.
GROWING = ((0, "Main::Session"), (0, "PlayerRankManager::Rank"), (2, "TimeManager::PlayTimeSeconds"))
STEADY = ((2, "TimeManager::InstallTime"),)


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
    """Every value of a save file, by section and key. Fails on a file that is cut short, garbled, too long or that
    does not match its check."""
    raw = path.read_bytes()
    assert len(raw) >= HEADER.size + CHECK.size, f"{path}: too short for a header and a check"
    mark, count, digest = CHECK.unpack_from(raw, len(raw) - CHECK.size)
    raw = raw[:-CHECK.size]
    assert (mark, count, digest) == (CHECK_MARK, len(raw), hashlib.sha256(raw).digest()), f"{path}: a wrong check"
    size, version, is_enciphered = HEADER.unpack_from(raw)
    assert (size, version) == (HEADER.size, 1), f"{path}: a header of {size} bytes, version {version}"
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


def lost(before, after):
    """What the save after the kill lacks of the one before: a key that is gone, a count or clock that went back, the
    install time changed. Other values may have moved on either way."""
    gone = [f"{key} is gone" for key in before if key not in after]
    back = [f"{key} went from {before[key]} to {after.get(key)}" for key in GROWING
            if key in before and not after.get(key, before[key] - 1) >= before[key]]
    changed = [f"{key} changed" for key in STEADY if before.get(key) != after.get(key)]
    return sorted(gone) + back + changed
