"""The sound manager's items: one for each effect and each track."""
from xml.etree.ElementTree import Element, SubElement

from generate.data import add, xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import read_keyed_table

# Ten icons that land in one frame sound as one.
_SECONDS_BETWEEN_EFFECTS = 0.05


def generate(sources: Sources) -> Outputs:
    root = Element("Object", name="Sounds")
    for name, row in read_keyed_table(sources, "tables/sound/effects.table").items():
        add(SubElement(root, "Object", name=name), "SoundItemResource", sound_type=name,
            resource_id=f"Assets/Audio/Effects/{name}.wav", delay_between_plays=_SECONDS_BETWEEN_EFFECTS,
            pause_with_world=str(bool(row.get("loop"))).lower())
    for name in read_keyed_table(sources, "tables/sound/tracks.table"):
        add(SubElement(root, "Object", name=name), "SoundItemResource", sound_type=name,
            resource_id=f"Assets/Audio/Music/{name}.wav")
    yield "views/UI/Sounds.xml", xml_text(root)
