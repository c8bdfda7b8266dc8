"""Notes are written one word to a step.

`E5`, `F#4` and `Bb3` are pitches, and `C5+E5` sounds two at once. `1`, `3`, `5`, `8` and `10` are degrees of the
bar's chord, and `x` is all of it. For a drum, `x` is a hit and `o` a soft one. `-` holds, `.` rests, `/` ends a bar.
"""

import re
from dataclasses import dataclass

_LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_ACCIDENTALS = {"": 0, "#": 1, "b": -1}
_QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11)}
# Which tone of the chord each degree is, and how many octaves up.
_DEGREES = {"1": (0, 0), "3": (1, 0), "5": (2, 0), "8": (0, 1), "10": (1, 1)}


@dataclass(frozen=True)
class Chord:
    root: int
    intervals: tuple[int, ...]

    @staticmethod
    def parse(name: str) -> "Chord":
        match = re.fullmatch(r"([A-G])([#b]?)(.*)", name)
        if not match or match[3] not in _QUALITIES:
            raise ValueError(f"'{name}' is not a chord")
        return Chord(_LETTERS[match[1]] + _ACCIDENTALS[match[2]], _QUALITIES[match[3]])

    def degree(self, word: str, lowest: int) -> int:
        tone, octaves = _DEGREES[word]
        return lowest + (self.root - lowest) % 12 + self.intervals[tone] + 12 * octaves

    def voicing(self, lowest: int) -> list[int]:
        """Within one octave, so that one chord leads smoothly to the next."""
        return [lowest + (self.root + interval - lowest) % 12 for interval in self.intervals]


@dataclass
class Written:
    word: str
    step: int
    steps: int = 1


def parse_pitch(name: str) -> int:
    if not (match := re.fullmatch(r"([A-G])([#b]?)(\d)", name)):
        raise ValueError(f"'{name}' is not a pitch")
    return _LETTERS[match[1]] + _ACCIDENTALS[match[2]] + 12 * (int(match[3]) + 1)


def pitches_of(word: str, chord: Chord | None = None, lowest: int = 60) -> list[int]:
    if chord and word == "x":
        return chord.voicing(lowest)
    if chord and word in _DEGREES:
        return [chord.degree(word, lowest)]
    return [parse_pitch(name) for name in word.split("+")]


def read_notes(words: list[str]) -> list[Written]:
    notes: list[Written] = []
    for step, word in enumerate(words):
        if word == "-":
            if not notes or notes[-1].step + notes[-1].steps != step:
                raise ValueError(f"step {step + 1} holds no note")
            notes[-1].steps += 1
        elif word != ".":
            notes.append(Written(word, step))
    return notes


def read_bars(text: str, steps: int) -> list[str]:
    bars = [bar.split() for bar in text.split("/")]
    for number, bar in enumerate(bars, start=1):
        if len(bar) != steps:
            raise ValueError(f"bar {number} has {len(bar)} steps, not {steps}")
    return [word for bar in bars for word in bar]
