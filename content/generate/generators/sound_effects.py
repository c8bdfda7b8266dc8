"""The sound effects of tables/sound/effects.table."""

from collections.abc import Iterator

from generate.audio.instrument import Instrument, read_instruments
from generate.audio.notation import read_notes
from generate.audio.sequencer import Note, notes_of, play
from generate.audio.signal import sample_count
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row, read_keyed_table


def generate(sources: Sources) -> Outputs:
    instruments = read_instruments(sources)
    for name, row in read_keyed_table(sources, "tables/sound/effects.table").items():
        step = sample_count(row.parse("step", float))
        with row.blamed("voices"):
            notes = list(_notes(row, step, instruments))
        length = step * row.parse("loop", int) if row.get("loop") else max(note.end for note in notes)
        yield f"sound/Assets/Audio/Effects/{name}.wav", play(notes, length).wav(row.parse("loudness", float))


def _notes(row: Row, step: int, instruments: dict[str, Instrument]) -> Iterator[Note]:
    for voice in row["voices"].split(";"):
        player, *words = voice.split()
        name, _, level = player.partition("*")
        if name not in instruments:
            raise ValueError(f"'{name}' is not an instrument")
        for note in read_notes(words):
            yield from notes_of(note.word, instruments[name], note.step * step, note.steps * step, float(level or 1))
