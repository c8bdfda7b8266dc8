"""Plays notes into a track."""

from typing import NamedTuple

from generate.audio.instrument import Instrument
from generate.audio.notation import Chord, pitches_of
from generate.audio.signal import Clip, Track

_SOFT_HIT = 0.45


class Note(NamedTuple):
    instrument: Instrument
    pitch: int
    start: int
    length: int
    level: float

    @property
    def end(self) -> int:
        return self.start + self.length + self.instrument.release


def notes_of(word: str, instrument: Instrument, start: int, length: int, level: float,
             chord: Chord | None = None, lowest: int = 60) -> list[Note]:
    if instrument.drum_pitch is not None and word in ("x", "o"):
        return [Note(instrument, instrument.drum_pitch, start, length, level * (1 if word == "x" else _SOFT_HIT))]
    pitches = pitches_of(word, chord, lowest)
    return [Note(instrument, pitch, start, length, level / len(pitches) ** 0.5) for pitch in pitches]


def play(notes: list[Note], length: int) -> Track:
    track = Track(length)
    clips: dict[tuple[Instrument, int, int], Clip] = {}
    # Longest first, so that each pitch is synthesised only once.
    for instrument, pitch, start, held, level in sorted(notes, key=lambda note: -note.length):
        if (instrument, pitch, held) not in clips:
            clips[instrument, pitch, held] = Clip(instrument.note(pitch, held))
        track.add(clips[instrument, pitch, held], start, level)
    return track
