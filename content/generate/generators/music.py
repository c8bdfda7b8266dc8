"""The looping tracks: tables/sound/tracks.table gives each its time and harmony, and scores/ its lines."""

from collections.abc import Iterator
from itertools import cycle, islice

from generate.audio.instrument import Instrument, read_instruments
from generate.audio.notation import Chord, parse_pitch, read_bars, read_notes
from generate.audio.sequencer import Note, notes_of, play
from generate.audio.signal import sample_count
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row, read_keyed_table, read_table

_TRACKS = "tables/sound/tracks.table"
_LEGATO = 0.9  # the share of its steps for which a note is held
_ECHO_STEPS = 1.5
_LOWEST_ECHOED = parse_pitch("G3")  # an echo would blur the bass


def subjects(sources: Sources) -> list[str]:
    return list(read_keyed_table(sources, _TRACKS))


def generate(sources: Sources, name: str) -> Outputs:
    track, instruments = _Arrangement(read_keyed_table(sources, _TRACKS)[name]), read_instruments(sources)
    notes = [note for line in read_table(sources, f"scores/{name}.table")
             for note in track.notes(line, line.lookup("instrument", instruments))]
    notes += [echo for note in notes for echo in track.echoes(note)]
    yield f"sound/Assets/Audio/Music/{name}.wav", play(notes, track.length).wav()


class _Arrangement:
    def __init__(self, row: Row) -> None:
        self._step = sample_count(30 / row.parse("tempo", float))
        self._echo = row.parse("echo", float)
        self._steps = row.parse("steps", int)
        self._swing = round(self._step * row.parse("swing", float))
        self._harmony = row.parse("harmony", lambda text: [Chord.parse(name) for name in text.split()])
        self.length = self._step * self._steps * len(self._harmony)

    def notes(self, line: Row, instrument: Instrument) -> Iterator[Note]:
        level = line.parse("level", float)
        lowest = line.parse("lowest", parse_pitch) if line.get("lowest") else 60
        words = line.parse("notes", lambda text: read_bars(text, self._steps))
        for bars in line.parse("bars", self._passages):
            with line.blamed("notes"):
                for written in read_notes(list(islice(cycle(words), len(bars) * self._steps))):
                    step = bars.start * self._steps + written.step
                    start, end = self._time(step), self._time(step + written.steps)
                    chord = self._harmony[step // self._steps]
                    yield from notes_of(written.word, instrument, start, round((end - start) * _LEGATO), level, chord,
                                        lowest)

    def echoes(self, note: Note) -> Iterator[Note]:
        if note.instrument.drum_pitch is None and note.pitch >= _LOWEST_ECHOED:
            for repeat in (1, 2):
                delay = round(repeat * _ECHO_STEPS * self._step)
                yield note._replace(start=note.start + delay, level=note.level * self._echo / repeat**1.5)

    def _time(self, step: int) -> int:
        return step * self._step + step % 2 * self._swing

    def _passages(self, text: str) -> list[range]:
        """`1-8 17-24`, counted from 1."""
        passages = []
        for passage in text.split():
            first, last = map(int, passage.split("-"))
            if not 1 <= first <= last <= len(self._harmony):
                raise ValueError(f"{passage} is not within the track's {len(self._harmony)} bars")
            passages.append(range(first - 1, last))
        return passages
