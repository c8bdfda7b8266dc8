"""A template for each pose of each investor, and the table that finds them."""
from xml.etree.ElementTree import Element, SubElement

from generate.data import add, xml_text
from generate.figures.characters import POSES
from generate.pipeline.sources import Outputs, Sources
from generate.world import World, suffix_of

_CLIPS = {"Talk": "Nod", "Happy": "Hop", "Shocked": "Hop", "Reject": "Sway", "Wave": "Sway"}


def generate(sources: Sources) -> Outputs:
    world = World(sources, "Main")
    settings = Element("VorskPuppetSettings", m_fallback_pose="Idle")
    puppets = add(settings, "m_vorsk_puppets")
    for investor in (f"Vorsk{suffix_of(lineage)}" for lineage in world.investors):
        poses = add(add(puppets, "Puppet", vorsk_id=investor), "m_poses")
        for pose in POSES:
            name = f"WidgetVorskPuppet{investor.removeprefix('Vorsk')}_{pose}"
            picture = world.art_path("investors", f"T_{investor}_{pose}").removeprefix("art/").removesuffix(".svg")
            template = Element("Object", name=name)
            SubElement(template, "Use", template="Common/Puppet", sprite=picture, clip=_CLIPS.get(pose, "Breathe"))
            yield f"views/Assets/Prefabs/UI/Puppets/{name}.xml", xml_text(template)
            add(poses, "Pose", pose=pose, resource_id=f"Assets/Prefabs/UI/Puppets/{name}.prefab")
    yield "data/VorskPuppetSettings.xml", xml_text(settings)
