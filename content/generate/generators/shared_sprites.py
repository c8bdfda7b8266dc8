"""Crates, currencies and rarities: sprites that both the main world and the festivals show."""

from collections.abc import Iterator

from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import WHITE, Colour
from generate.drawing.ornaments import rays, sparkles
from generate.figures.treasure import Crate, draw_card, draw_heap
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.table import Row, read_keyed_table
from generate.world import art_path, world_names

_FESTIVAL_ATLAS = "art/Assets/DLC/Festivals/Common/Textures/UI/AtlasGlobalFestival"


def generate(sources: Sources) -> Outputs:
    studio = Studio(sources)
    rarities = read_keyed_table(sources, "tables/rarities.table")
    colours = {rarity: studio.colour(row, "colour") for rarity, row in rarities.items()}
    for name, picture in (*_crates(studio, list(colours.values())), *_currencies(studio), *_rarity_sprites(colours)):
        yield art_path("icons", name), picture
        yield f"{_FESTIVAL_ATLAS}/{name}.svg", picture
    for rarity, row in rarities.items():
        picture = _background(colours[rarity], row)
        for world in world_names(sources):
            yield art_path("backgrounds", f"T_AdvisorBackgroundRarity{rarity}", world), picture


def _crates(studio: Studio, rarity_colours: list[Colour]) -> Iterator[tuple[str, str]]:
    for visual, row in read_keyed_table(studio.sources, "tables/crates.table").items():
        crate = Crate(studio.colour(row, "body"), studio.colour(row, "trim"), studio.motif(row),
                      row.parse("sparkles", int))
        closed, opened = Canvas(512, 512, (256, 392)), Canvas(512, 512, (256, 392))
        icon = Canvas(128, 128, (64, 86), 0.29)
        crate.draw_closed(closed)
        crate.draw_closed(icon)
        crate.draw_open(opened, rarity_colours[1:4])
        yield f"Sprite{visual}_Closed", closed.svg()
        yield f"Sprite{visual}_Open", opened.svg()
        yield f"Icon{visual}", icon.svg()


def _currencies(studio: Studio) -> Iterator[tuple[str, str]]:
    for name, row in read_keyed_table(studio.sources, "tables/icons.table").items():
        if (count := row.parse("count", int)) == 1:
            yield name, studio.motif(row).icon()
        else:
            canvas = Canvas(400, 400)
            draw_heap(canvas, studio.motif(row), count)
            yield name, canvas.svg()


def _rarity_sprites(colours: dict[str, Colour]) -> Iterator[tuple[str, str]]:
    for rarity, colour in colours.items():
        for suffix, size in (("", 128), ("_Large", 320)):
            canvas = Canvas(size, size, scale=size / 230)
            with canvas.at(0, 0, turn=-8):
                draw_card(canvas, colour)
            yield f"IconCardRarity{rarity}{suffix}", canvas.svg()

        frame = Canvas(320, 440)
        paint = frame.linear((0, -220), (0, 220), blend(colour.lighter(), colour.darker(0.6)))
        frame.rect(-153, -213, 306, 426, 30, paint, width=14)
        yield f"SpriteAdvisorRarityFrame{rarity}", frame.svg()

        label = Canvas(240, 64)
        label.rect(-120, -28, 240, 60, 30, colour.darker(1.4))
        label.rect(-120, -32, 240, 58, 29, colour)
        yield f"SpriteLabelRarity{rarity}", label.svg()


def _background(colour: Colour, rarity: Row) -> str:
    canvas, count = Canvas(512, 512), rarity.parse("sparkles", int)
    canvas.rect(-256, -256, 512, 512, 0, canvas.radial((0, 0), 380, blend(colour.lighter(4.5), colour.lighter(1.4))))
    if count:
        rays(canvas, 0, 0, 420, WHITE, 0.1 * count + 0.2)
    canvas.circle(0, 0, 190, WHITE, 0.3)
    sparkles(canvas, count, 226)
    return canvas.svg()
