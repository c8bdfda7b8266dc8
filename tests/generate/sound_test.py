"""Measures the sounds that the build made."""

import os
import unittest
import wave
from array import array
from pathlib import Path

from generate.audio.instrument import read_instruments
from generate.audio.notation import Chord, parse_pitch, pitches_of, read_bars, read_notes
from generate.audio.signal import RATE
from generate.pipeline.sources import Sources

SOUNDS = Path(os.environ["GENERATED_DIR"]) / "sound/Assets/Audio"
FULL_SCALE = 32767


def read(path: Path) -> array:
    with wave.open(str(path)) as file:
        return array("h", file.readframes(file.getnframes()))


def sharpest_bend(samples: array) -> int:
    """A click is a sudden change of slope."""
    return max(abs(a - 2 * b + c) for a, b, c in zip(samples, samples[1:], samples[2:]))


class SoundTest(unittest.TestCase):
    def test_sounds_are_distinct_loud_unclipped_and_without_clicks_at_their_ends(self) -> None:
        sounds = {path.stem: read(path) for path in SOUNDS.rglob("*.wav")}
        self.assertEqual(len({samples.tobytes() for samples in sounds.values()}), 57)
        for name, samples in sounds.items():
            with self.subTest(name):
                self.assertTrue(0.5 < max(max(samples), -min(samples)) / FULL_SCALE < 0.96)
                self.assertLess(abs(sum(samples)) / len(samples), 0.02 * FULL_SCALE)
                if name.startswith(("Music", "LuckyEventPrompt")):
                    beside = max(sharpest_bend(samples[-200:]), sharpest_bend(samples[:200]))
                    self.assertLessEqual(sharpest_bend(samples[-2:] + samples[:2]), beside)
                else:
                    self.assertLess(max(abs(samples[0]), abs(samples[-1])), 0.002 * FULL_SCALE)

    def test_a_note_is_in_tune_and_fades_in_and_out(self) -> None:
        instruments = read_instruments(Sources())
        second = instruments["flute"].note(parse_pitch("A4"), RATE)[:RATE]
        self.assertAlmostEqual(sum(a < 0 <= b for a, b in zip(second, second[1:])), 440, delta=2)
        for name, instrument in instruments.items():
            with self.subTest(name):
                note = instrument.note(instrument.drum_pitch or 60, RATE // 20)
                self.assertLess(max(map(abs, note[:2] + note[-2:])), 0.03)

    def test_notation(self) -> None:
        notes = read_notes(read_bars("C4 - . 3 / - - x .", 4))
        self.assertEqual([(note.step, note.steps) for note in notes], [(0, 2), (3, 3), (6, 1)])
        pitches = [pitches_of(note.word, Chord.parse("Am"), parse_pitch("G3")) for note in notes]
        self.assertEqual(pitches, [[60], [60], [57, 60, 64]])
        for text in ("C4 - .", ". - . .", "H4 . . ."):
            with self.subTest(text), self.assertRaises(ValueError):
                pitches_of(read_notes(read_bars(text, 4))[0].word)


if __name__ == "__main__":
    unittest.main()
