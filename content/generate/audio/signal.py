"""Mono samples: mixing them and writing them out."""

import io
import wave
from array import array
from collections.abc import Iterator
from itertools import accumulate, repeat
from math import exp, tanh
from operator import mul

# Sounds are made at half the rate of the game's mixer and doubled when written, which spares the game a conversion.
RATE = 22050
Samples = list[float]

_CEILING = 0.92
_DRIVE = 1.25  # how hard peaks are rounded off, which makes room to be louder
_LANE = 4  # bytes to a packed sample, little-endian like a WAV file
_BLOCK = 4096  # samples that are doubled at once; few enough to stay in the processor's cache
_ZERO = 1 << 31  # packed samples are unsigned
_SAMPLE_UNIT = float(1 << 14)
_LEVEL_UNIT = 1 << 10


def sample_count(seconds: float) -> int:
    return round(seconds * RATE)


def decay(level: float, seconds: float) -> Iterator[float]:
    """Falls for ever, to 1/e of the level after `seconds`."""
    return accumulate(repeat(exp(-1 / (seconds * RATE))), mul, initial=level)


def _packed(lanes: bytes | array) -> int:
    """Samples side by side in one huge integer, so that one addition or product works on them all."""
    return int.from_bytes(lanes, "little")


def _unpacked(packed: int, length: int) -> bytes:
    return packed.to_bytes(length * _LANE, "little")


def _filled(lane: int, length: int) -> bytes:
    return _unpacked(lane, 1) * length


class Clip:
    """A sound, ready to be mixed in many times."""

    def __init__(self, samples: Samples) -> None:
        self.length = len(samples)
        signed = _packed(array("i", map(int, map(mul, samples, repeat(_SAMPLE_UNIT)))))
        zeros = _packed(_filled(_ZERO, self.length))
        self.packed = (signed ^ zeros) - zeros


class Track:
    """A loop: what runs past the end comes round to the beginning, so it has no seam."""

    def __init__(self, length: int) -> None:
        self._length = length
        self._lanes = bytearray(_filled(_ZERO, length))

    def add(self, clip: Clip, start: int, level: float) -> None:
        start %= self._length
        if (missing := start + clip.length - len(self._lanes) // _LANE) > 0:
            self._lanes += _filled(_ZERO, missing)
        span = slice(start * _LANE, (start + clip.length) * _LANE)
        mixed = _packed(self._lanes[span]) + clip.packed * round(level * _LEVEL_UNIT)
        self._lanes[span] = _unpacked(mixed, clip.length)

    def wav(self, loudness: float = 1) -> bytes:
        """16-bit, with its peak at `loudness` of just under full scale."""
        lanes = array("I", self._lanes)
        for index in range(self._length, len(lanes)):
            lanes[index % self._length] += lanes[index] - _ZERO
        del lanes[self._length:]
        file = io.BytesIO()
        with wave.open(file, "wb") as writer:
            writer.setparams((1, 2, 2 * RATE, 0, "NONE", ""))
            writer.writeframes(b"".join(_doubled(_limited(lanes, loudness))))
        return file.getvalue()


def _limited(lanes: array, loudness: float) -> array:
    """Gives unsigned 16-bit samples."""
    gain = _DRIVE / (max(max(lanes) - _ZERO, _ZERO - min(lanes)) or 1)
    scale = 32767 * _CEILING * loudness / tanh(_DRIVE)
    return array("I", (int(scale * tanh(gain * (lane - _ZERO))) + 0x8000 for lane in lanes))


def _doubled(samples: array) -> Iterator[bytes]:
    """Fills each lane's empty upper half with the sample midway to the next, and makes both halves signed."""
    looped = samples[-1:] + samples + samples[:2]
    upper_halves, signs = (_packed(_filled(mask, _BLOCK)) for mask in (0xFFFF0000, 0x80008000))
    for start in range(0, len(samples), _BLOCK):
        length = min(_BLOCK, len(samples) - start)
        a, b, c, d = (_packed(looped[first:first + length]) for first in range(start, start + 4))
        midway_times_16 = 9 * (b + c) - a - d
        yield _unpacked((b | (midway_times_16 << 12) & upper_halves) ^ signs, _BLOCK)[:length * _LANE]
