"""Each lineage's city backdrops, which follow one another with the player's rank, and the table that finds them.

The road and the lots match the map's column of sockets (views/Assets/Prefabs/UI/Map/WidgetLineageSocket.xml): the
road zigzags between bends at x = -BEND and +BEND, one bend every STEP up; socket i sits in the wedge of bend i, on the
left for even i. The trucks ride that road straight from bend to bend, so every city keeps its course; what makes a
later city a place of its own is its drawing of the road, the beds that it lays around its lots and the way its
scenery stands: the first city's is strewn about, the second's grows in groves around ponds, the third's stands in
rows like an orchard's. Lengths are design pixels, y up, from the bend of the first socket.
"""

from random import Random
from xml.etree.ElementTree import Element, SubElement

from generate.data import add, xml_text
from generate.figures.landscape import CITIES
from generate.pipeline.sources import Outputs, Sources
from generate.world import World, world_names

BEND = 360
STEP = 360
SOCKETS = 10
# Where a socket's lot lies from its bend, and how far it reaches.
LOT_X, LOT_HALF_WIDTH, LOT_HALF_HEIGHT = 300, 150, 75
VARIANTS = CITIES

_GROUND_TILE = 540
_SCENERY = "Assets/Art/Textures/Scenery"
_MAPS = "Assets/Prefabs/WorldObjects/Maps"


def generate(sources: Sources) -> Outputs:
    world = World(sources, "Main")
    manager = Element("LineageMapManager", m_fallback_map=f"{_MAPS}/WorldObjectMapLineage00_00.prefab")
    lineages = add(manager, "m_lineages")
    for lineage, row in world.lineages.items():
        props = [f"Prop{index:02}" for index in range(len(dict.fromkeys(row["scenery"].split())))]
        maps = add(add(lineages, "LineageDefinition", unique_id=lineage, lineage_type=lineage), "m_maps")
        for variant in range(VARIANTS):
            name = f"WorldObjectMap{lineage}_{variant:02}"
            scenery = f"{_SCENERY}/{lineage}"
            backdrop = _backdrop(name, scenery, props, variant, _city_folder(scenery, variant), variant % VARIANTS)
            yield f"views/{_MAPS}/{name}.xml", xml_text(backdrop)
            add(maps, "MapDefinition", unique_id=name, bundle_label="main", resource_id=f"{_MAPS}/{name}.prefab")
    yield "data/Managers/Lineage/LineageMapManager.xml", xml_text(manager)

    # A festival world's lineage has one city of its own, drawn from its own scenery.
    for festival in world_names(sources):
        if festival == "Main":
            continue
        for index, (lineage, row) in enumerate(World(sources, festival).lineages.items()):
            props = [f"Prop{number:02}" for number in range(len(dict.fromkeys(row["scenery"].split())))]
            name = f"WorldObjectMap{festival}_{index:02}"
            path = f"views/Assets/DLC/Festivals/{festival}/Art/Maps/WorldObjects/{name}.xml"
            scenery = f"Assets/DLC/Festivals/{festival}/Art/Textures/Scenery/{lineage}"
            yield path, xml_text(_backdrop(name, scenery, props, index))


def _city_folder(scenery_folder: str, variant: int) -> str:
    """Where a city's ground and road lie: the lineage's own for its first city (generators/lineages.py)."""
    return f"{scenery_folder}/City{variant:02}" if variant % VARIANTS else scenery_folder


def _backdrop(name: str, scenery_folder: str, props: list[str], variant: int, city_folder: str = "",
              city: int = 0) -> Element:
    """`city` counts the main world's cities of a lineage from 0; a festival's one city is drawn as a first."""
    city_folder = city_folder or scenery_folder
    root = Element("Object", name=name, layer="Map")
    SubElement(root, "WidgetMap", m_anchor_currency_lineage_flyoff="Flyoff")
    _ground(SubElement(root, "Object", name="Ground"), city_folder)
    if city:
        lots = SubElement(root, "Object", name="Lots")
        for socket in range(SOCKETS):
            _sprite(lots, f"Lot{socket:02}", f"{city_folder}/Lot", *_lot_middle(socket), -95)
    road = SubElement(root, "Object", name="Road")
    for index, (piece, x, y) in enumerate(_road_pieces()):
        _sprite(road, f"{piece}{index:02}", f"{city_folder}/{piece}", x, y, -90)
    random = Random(f"{name}{variant}")
    ponds = _ponds(random) if city == 1 else []
    if ponds:
        water = SubElement(root, "Object", name="Ponds")
        for index, (x, y) in enumerate(ponds):
            _sprite(water, f"Pond{index:02}", f"{scenery_folder}/Pond", x, y, -95)
    scenery = SubElement(root, "Object", name="Scenery")
    placed = (_scatter, _groves, _rows)[city](random, props, ponds)
    for index, (prop, x, y) in enumerate(sorted(placed, key=lambda prop: -prop[2])):
        _sprite(scenery, f"{prop}_{index:02}", f"{scenery_folder}/{prop}", x, y, -80)
    SubElement(root, "Object", name="Flyoff", position=f"0,{STEP * 2}")
    return root


# The drawings' pivots, from their lower left as a share of their size (generators/lineages.py gives them from the top).
_PIVOTS = {"RoadBendLeft": "0.142857,0.5", "RoadBendRight": "0.857143,0.5", "Prop": "0.5,0.166667"}


def _sprite(parent: Element, name: str, sprite: str, x: float, y: float, depth: int) -> None:
    piece = sprite.rsplit("/", 1)[-1]
    pivot = _PIVOTS.get(piece, _PIVOTS["Prop"] if piece.startswith("Prop") else "")
    fields = {"sprite": sprite, "depth": str(depth)} | ({"pivot": pivot} if pivot else {})
    SubElement(SubElement(parent, "Object", name=name, position=f"{x:g},{y:g}"), "SpriteRenderer", fields)


def _ground(parent: Element, scenery_folder: str) -> None:
    for row in range(-2, (STEP * SOCKETS) // _GROUND_TILE + 3):
        for column in (-1, 0, 1):
            _sprite(parent, f"Tile{row + 2:02}_{column + 1}", f"{scenery_folder}/Ground", column * _GROUND_TILE,
                    row * _GROUND_TILE, -100)


def _bend_x(index: int) -> int:
    return -BEND if index % 2 == 0 else BEND


def _road_pieces() -> list[tuple[str, float, float]]:
    """A bend at each socket and one straight piece between; the road runs on past the first and the last."""
    pieces: list[tuple[str, float, float]] = []
    for index in range(-1, SOCKETS + 1):
        x, y = _bend_x(index), index * STEP
        pieces.append(("RoadBendLeft" if x < 0 else "RoadBendRight", x, y))
        # The straight piece above this bend rises towards the other side.
        pieces.append(("RoadRising" if x < 0 else "RoadFalling", 0, y + STEP / 2))
    return pieces


def _near_road(x: float, y: float, reach: float) -> bool:
    index = round(y / STEP)
    for bend in (index - 1, index, index + 1):
        bx, by = _bend_x(bend), bend * STEP
        for other in (bend - 1, bend + 1):
            ox, oy = _bend_x(other), other * STEP
            # Distance from the point to the leg between the two bends.
            dx, dy = ox - bx, oy - by
            t = max(0.0, min(1.0, ((x - bx) * dx + (y - by) * dy) / (dx * dx + dy * dy)))
            px, py = bx + t * dx - x, by + t * dy - y
            if (px * px + py * py) ** 0.5 < reach:
                return True
    return False


def _lot_middle(socket: int) -> tuple[int, int]:
    return _bend_x(socket) + (LOT_X if socket % 2 == 0 else -LOT_X), socket * STEP


def _near_lot(x: float, y: float) -> bool:
    index = round(y / STEP)
    for socket in (index - 1, index, index + 1):
        if not 0 <= socket < SOCKETS:
            continue
        lx, ly = _lot_middle(socket)
        # The lot's diamond, and the building that rises from it.
        if abs(x - lx) / (LOT_HALF_WIDTH + 60) + abs(y - ly) / (LOT_HALF_HEIGHT + 60) < 1:
            return True
        if abs(x - lx) < LOT_HALF_WIDTH + 20 and ly - 40 < y < ly + 330:
            return True
    return False


# A pond's reach from its middle, and how far a prop keeps from it.
_POND_HALF_WIDTH, _POND_HALF_HEIGHT = 175, 75


def _in_pond(x: float, y: float, ponds: list[tuple[float, float]], margin: float = 0) -> bool:
    return any(((x - px) / (_POND_HALF_WIDTH + margin)) ** 2 + ((y - py) / (_POND_HALF_HEIGHT + margin)) ** 2 < 1
               for px, py in ponds)


def _free(x: float, y: float, placed: list[tuple[str, float, float]], ponds: list[tuple[float, float]],
          spacing: float = 130) -> bool:
    if not (-640 <= x <= 640 and -STEP <= y <= STEP * (SOCKETS + 1)):
        return False
    if _near_road(x, y, 110) or _near_lot(x, y) or _in_pond(x, y, ponds, 30):
        return False
    return not any((x - px) ** 2 + ((y - py) * 1.6) ** 2 < spacing ** 2 for _, px, py in placed)


def _scatter(random: Random, props: list[str], ponds: list[tuple[float, float]]) -> list[tuple[str, float, float]]:
    placed: list[tuple[str, float, float]] = []
    for _ in range(700):
        x, y = random.uniform(-640, 640), random.uniform(-STEP, STEP * (SOCKETS + 1))
        if _free(x, y, placed, ponds):
            placed.append((random.choice(props), round(x), round(y)))
    return placed


def _ponds(random: Random) -> list[tuple[float, float]]:
    """A few ponds where the road and the lots leave room for one."""
    ponds: list[tuple[float, float]] = []
    for _ in range(400):
        x, y = random.uniform(-560, 560), random.uniform(-STEP / 2, STEP * SOCKETS)
        edge = [(x + dx, y + dy) for dx, dy in ((0, 0), (-_POND_HALF_WIDTH, 0), (_POND_HALF_WIDTH, 0),
                                                 (0, -_POND_HALF_HEIGHT), (0, _POND_HALF_HEIGHT))]
        if any(_near_road(px, py, 80) or _near_lot(px, py) for px, py in edge):
            continue
        if any(abs(x - px) < 700 and abs(y - py) < 900 for px, py in ponds):
            continue
        ponds.append((round(x), round(y)))
    return ponds


def _groves(random: Random, props: list[str], ponds: list[tuple[float, float]]) -> list[tuple[str, float, float]]:
    """Props gathered close together in clumps, most of them from the first half of the lineage's scenery, its
    greenery; a few of the rest stand about on their own."""
    green, other = props[:max(1, (len(props) + 1) // 2)], props[max(1, (len(props) + 1) // 2):] or props
    placed: list[tuple[str, float, float]] = []
    for _ in range(160):
        cx, cy = random.uniform(-640, 640), random.uniform(-STEP, STEP * (SOCKETS + 1))
        if not _free(cx, cy, placed, ponds, 170):
            continue
        for _ in range(14):
            x, y = cx + random.gauss(0, 80), cy + random.gauss(0, 50)
            if _free(x, y, placed, ponds, 92):
                placed.append((random.choice(green), round(x), round(y)))
    for _ in range(200):
        x, y = random.uniform(-640, 640), random.uniform(-STEP, STEP * (SOCKETS + 1))
        if _free(x, y, placed, ponds, 170):
            placed.append((random.choice(other), round(x), round(y)))
    return placed


def _rows(random: Random, props: list[str], ponds: list[tuple[float, float]]) -> list[tuple[str, float, float]]:
    """Props in rows along the lie of the land, each row of one kind, most of them from the second half of the
    lineage's scenery; here and there a gap."""
    later = props[len(props) // 2:] or props
    placed: list[tuple[str, float, float]] = []
    for row in range(-12, 40):
        kind = random.choice(later if row % 3 else props)
        for column in range(-6, 7):
            if random.random() < 0.2:
                continue
            x = column * 110 + random.uniform(-6, 6)
            y = row * 150 - x / 2 + random.uniform(-4, 4)
            if _free(x, y, placed, ponds, 100):
                placed.append((kind, round(x), round(y)))
    return placed
