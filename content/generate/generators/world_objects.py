"""The city's objects for the map: each business's building, the empty lots, each lineage's truck and its delivery
effect.

A building stands with the middle of its lot on its object. A truck's object lies on the bend of the road by its socket;
its routes move it three road pieces of (240, -120) down to the next bend (clips/Map/TruckRoute00 and 01), and a socket on
the other side of the road mirrors it.
"""

from xml.etree.ElementTree import Element, SubElement

from generate.data import xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.world import World, suffix_of, world_names

LOT_COUNT = 5
# Drawings are 520 x 600 with the lot's middle 455 from the top, and trucks 200 x 190 with the wheels at 135.
_BUILDING_PIVOT = f"0.5,{(600 - 455) / 600:.4f}"
_TRUCK_PIVOT = f"0.5,{(190 - 135) / 190:.4f}"
_BUILDING_DEPTH = -50
_TRUCK_DEPTH = -45

_PREFABS = "Assets/Prefabs"
_TEXTURES = "Assets/Art/Textures"
_MATERIALS = "Assets/Art/Materials"


subjects = world_names


def generate(sources: Sources, name: str) -> Outputs:
    world = World(sources, name)
    if not world.is_main:
        yield from _festival(world)
        return
    for business in world.businesses:
        name = f"WorldObject{business}"
        yield f"views/{_PREFABS}/WorldObjects/Businesses/{name}.xml", xml_text(
            _building(name, f"{_TEXTURES}/Businesses/T_{business}", "Map/BuildingPurchased"))
    for index in range(LOT_COUNT):
        name = f"WorldObjectEmptyLot{index:02}"
        yield f"views/{_PREFABS}/WorldObjects/EmptyLots/{name}.xml", xml_text(
            _building(name, f"{_TEXTURES}/Businesses/T_EmptyLot{index:02}", "Map/PlotPurchased"))
    for lineage, row in world.lineages.items():
        yield f"views/{_PREFABS}/WorldObjects/Transports/WorldObjectTransport{lineage}.xml", xml_text(
            _truck(lineage, f"{_TEXTURES}/Transports", _MATERIALS))
        digits = suffix_of(lineage)
        yield f"views/{_PREFABS}/VisualEffects/FX_BusinessMaturation{digits}.xml", xml_text(_effect(digits, row))
    # The advisor's face on its business's panel and on its quests.
    for advisor in world.advisors:
        number = advisor.removeprefix("Advisor")
        for use in ("Business", "Quest"):
            material = Element("Material", texture=f"{_TEXTURES}/Advisors/T_{advisor}")
            yield f"materials/{_MATERIALS}/Advisors/MAT_Advisor{use}{number}.xml", xml_text(material)


def _festival(world: World) -> Outputs:
    """The same objects, where the game looks for a festival's: all under its own folder."""
    folder = f"Assets/DLC/Festivals/{world.name}/Art"
    for business in world.businesses:
        name = f"WorldObject{business}"
        picture = _picture(world, "buildings", f"T_{business}")
        yield f"views/{folder}/Businesses/WorldObjects/{name}.xml", xml_text(
            _building(name, picture, "Map/BuildingPurchased"))
    for lineage, row in world.lineages.items():
        yield f"views/{folder}/Transports/WorldObjects/WorldObjectTransport{lineage}.xml", xml_text(
            _truck(lineage, _picture(world, "vehicles", "").rstrip("/"), f"{folder}/Transports/Materials"))
        for suffix, colour in (("", "FFFFFF"), ("_Boost", "FFE27A")):
            yield f"materials/{folder}/Transports/Materials/M_Transport{lineage}{suffix}.xml", xml_text(
                Element("Material", _Color=colour))
        digits = suffix_of(lineage)[-2:]
        yield (f"views/{folder}/Effects/EffectsPrefabs/FX_BusinessMaturation{world.name}_{digits}.xml",
               xml_text(_effect(f"{world.name}_{digits}", row)))
    for advisor in world.advisors:
        number = advisor.removeprefix("Advisor")
        for use in ("Business", "Quest"):
            material = Element("Material", texture=_picture(world, "advisors", f"T_{advisor}"))
            yield f"materials/{folder}/Advisors/AdvisorMaterials/MAT_Advisor{use}{number}.xml", xml_text(material)


def _picture(world: World, kind: str, name: str) -> str:
    return world.art_path(kind, name).removeprefix("art/").removesuffix(".svg")


def _building(name: str, picture: str, purchased: str) -> Element:
    root = Element("Object", name=name, layer="Map")
    SubElement(root, "WorldObjectBuilding", m_animation="Body", m_animation_maturation="Map/BuildingProduction",
               m_animation_purchased=purchased)
    body = SubElement(root, "Object", name="Body")
    SubElement(body, "Animation", clips=f"{purchased}, Map/BuildingProduction")
    if purchased == "Map/BuildingPurchased":
        SubElement(body, "AnimationMessenger", m_sound_types="BusinessAcquired")
    SubElement(SubElement(body, "Object", name="Picture"), "SpriteRenderer", sprite=picture, pivot=_BUILDING_PIVOT,
               depth=str(_BUILDING_DEPTH))
    return root


def _truck(lineage: str, pictures: str, materials: str) -> Element:
    root = Element("Object", name=f"WorldObjectTransport{lineage}", layer="Map")
    SubElement(root, "WorldObjectTransport", m_animation=".", m_particles_profit_boost="Boost",
               m_mat_profit_boost=f"{materials}/M_Transport{lineage}_Boost")
    SubElement(root, "Animation", clips="Map/TruckRoute00, Map/TruckRoute01")
    body = SubElement(root, "Object", name="Body")
    SubElement(SubElement(body, "Object", name="Picture"), "SpriteRenderer",
               sprite=f"{pictures}/T_Transport{lineage}_DownRight",
               material=f"{materials}/M_Transport{lineage}", pivot=_TRUCK_PIVOT, depth=str(_TRUCK_DEPTH))
    SubElement(SubElement(body, "Object", name="Boost", position="0,30"), "ParticleSystem", play_on_enable="false",
               loop="true", rate="14", lifetime="0.4,0.7", speed="60,120", direction="120,160", size="10,18",
               colors="Gold, White", fade="0.5", end_scale="0.3", depth=str(_TRUCK_DEPTH - 1))
    return root


def _effect(digits: str, lineage: dict) -> Element:
    root = Element("Object", name=f"FX_BusinessMaturation{digits}", layer="Map")
    SubElement(root, "Use", template="Common/Burst", colors="Gold, GoLight, White", count="10", speed="220,380",
               direction="40,140", gravity="-900", size="18,30", lifetime="0.6,0.9")
    return root
