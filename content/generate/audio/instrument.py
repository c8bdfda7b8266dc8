"""An instrument is a few decaying partials and a puff of noise."""

import cmath
from collections.abc import Iterator
from functools import cache
from itertools import accumulate, repeat
from math import ceil, exp, log, sin, tau
from operator import add, mul
from random import Random

from generate.audio.signal import RATE, Samples, decay, sample_count
from generate.pipeline.sources import Sources
from generate.table import Row, read_keyed_table

_HIGHEST_PARTIAL = 9000  # Hz
_SILENT = 0.001  # a partial is dropped once it has decayed to this level
_VIBRATO_RATE = 5.5
_SEMITONE = 2 ** (1 / 12)

Groups = tuple[tuple[float, ...], ...]


def _groups(row: Row, column: str, size: int) -> Groups:
    with row.blamed(column):
        groups = tuple(tuple(map(float, group.split(":"))) for group in row.get(column).split())
        if any(len(group) != size for group in groups):
            raise ValueError(f"each entry needs {size} numbers")
    return groups


class Instrument:
    def __init__(self, row: Row) -> None:
        self.drum_pitch = row.parse("drum", int) if row.get("drum") else None
        self._partials = _groups(row, "partials", 3)
        self._noises = _groups(row, "noise", 3)
        self._bends = _groups(row, "bend", 2)
        self._attack, self.release = (sample_count(row.parse(column, float)) for column in ("attack", "release"))
        self._vibrato = row.parse("vibrato", float) if row.get("vibrato") else 0
        self._held: dict[int, Samples] = {}

    def _prepare(self, pitch: int, longest: int) -> None:
        """Shorter notes of a pitch are cut from the longest so far."""
        count = longest + self.release
        if len(self._held.get(pitch, ())) < count:
            self._held[pitch] = self._synthesise(440 * _SEMITONE ** (pitch - 69), count)

    def note(self, pitch: int, length: int) -> Samples:
        """Starts and ends at zero, so that it never clicks."""
        self._prepare(pitch, length)
        held, release = self._held[pitch], self.release
        tail = zip(held[length:], range(release - 1, -1, -1))
        return held[:length] + [sample * (left / release) ** 2 for sample, left in tail]

    def _synthesise(self, frequency: float, count: int) -> Samples:
        samples = [0.0] * count
        for layer in self._layers(frequency, count):
            samples[:len(layer)] = map(add, samples, layer)
        for index in range(min(count, self._attack)):
            samples[index] *= index / self._attack
        return samples

    def _layers(self, frequency: float, count: int) -> Iterator[Samples]:
        step = tau * frequency / RATE
        whole_seconds = ceil(count / RATE)  # so that notes of about one length share a cached answer
        wander = _wander(self._bends, self._vibrato, whole_seconds * RATE) if self._bends or self._vibrato else None
        for ratio, level, seconds in self._partials:
            length = min(count, sample_count(seconds * log(level / _SILENT)))
            if ratio * frequency > _HIGHEST_PARTIAL:
                continue
            if wander:
                angles = map(mul, wander, repeat(ratio * step, length))
                yield list(map(mul, map(sin, angles), decay(level, seconds)))
            else:
                # A steady partial is a complex number that turns and shrinks by the same factor at every sample.
                factor = cmath.exp(complex(-1 / (seconds * RATE), ratio * step))
                yield [turn.imag for turn in accumulate(repeat(factor, length - 1), mul, initial=complex(level))]
        for centre, level, seconds in self._noises:
            yield list(map(mul, _noise(centre, count), decay(level, seconds)))


@cache
def _wander(bends: Groups, vibrato: float, count: int) -> Samples:
    """The time that a note's oscillators have run at each sample, as they speed up and slow down."""
    depth, turn = _SEMITONE**vibrato - 1, tau * _VIBRATO_RATE / RATE
    speeds = [1 + depth * sin(turn * index) for index in range(count)]
    for semitones, seconds in bends:
        speeds = [speed * _SEMITONE**offset for speed, offset in zip(speeds, decay(semitones, seconds))]
    return list(accumulate(speeds, initial=0))


def _noise(centre: float, count: int) -> Samples:
    """A wide band of noise around a frequency, with its peak at 1."""
    random, band = Random(centre), []
    fast, slow = (1 - exp(-tau * edge / RATE) for edge in (centre * 1.4, centre / 1.4))
    low = smooth = lower = 0.0
    for _ in range(count):
        low += fast * (random.uniform(-1, 1) - low)
        smooth += fast * (low - smooth)
        lower += slow * (smooth - lower)
        band.append(smooth - lower)
    peak = max(map(abs, band))
    return [sample / peak for sample in band]


def read_instruments(sources: Sources) -> dict[str, Instrument]:
    return {name: Instrument(row) for name, row in read_keyed_table(sources, "tables/sound/instruments.table").items()}
