"""Puts a building together on its lot."""

from random import Random

from generate.buildings import facades, props, roofs
from generate.buildings.bodies import BODIES, Wing
from generate.drawing.canvas import Canvas
from generate.drawing.colour import ALERT, GLOW, GO, GOLD, INK, PAPER, STEEL, STONE, WOOD, Colour
from generate.drawing.iso import Box, Drum, beam, cone, floor, left_wall, project
from generate.figures.landscape import Landscape
from generate.studio import Recipe, Studio, choice
from generate.table import Row

_LOT = Box.around(0, 0, 120, -12, 0)
_PLANTS = {"tree": "oak", "palm": "palm"}
_WORDS = {*BODIES, *roofs.ROOFS, *facades.WORDS, *props.ROOFTOP, *props.TALL, *props.YARD, *_PLANTS}
_TALL_SPOT = (92, -72)
_YARD_SPOTS = ((-72, 94), (84, 82), (94, 10))


def building_canvas() -> Canvas:
    """The pivot is the middle of the lot."""
    return Canvas(520, 600, (260, 455))


def draw_building(canvas: Canvas, studio: Studio, business: Row, landscape: Landscape) -> None:
    recipe = studio.recipe(business, "building", _WORDS)
    body = choice(recipe, BODIES, "shop")
    wings = BODIES[body]
    if isinstance(wings[0].solid, Drum) and choice(recipe, roofs.ROOFS, "flat") not in roofs.ROUND_ROOFS:
        raise business.error(f"building: a {body} takes one of the roofs {', '.join(roofs.ROUND_ROOFS)}")

    _lot(canvas, landscape, wings)
    random = Random(business["id"])
    tops = [_wing(canvas, wing, body, recipe, random) for wing in wings]
    main, top = next((wing.solid, top) for wing, top in zip(wings, tops) if wing.role == "main")
    _rooftop(canvas, main, top, recipe)
    x, y = project(main.x, main.y, top)
    canvas.ellipse(x, y, 11, 5.5, INK.lighter())
    canvas.line([(x, y), (x, y - 40)], INK.lighter(), 7)
    studio.motif(business).sticker(canvas, x, y - 62, 0.98)
    _yard(canvas, recipe, landscape)


def draw_empty_lot(canvas: Canvas, landscape: Landscape) -> None:
    """Bare earth with the city's own ground worked into it, so that each city's lots are its own."""
    soil = Colour.from_hex("DDBB8C").mix(landscape.ground, 0.45)
    _LOT.shadow(canvas, 8)
    _LOT.draw(canvas, soil.darker(1.3), soil.lighter())
    with canvas.transformed(floor(0, 0)):
        canvas.rect(-104, -104, 208, 208, 14, soil)
        for offset in range(-60, 61, 30):
            for side in (-72, 72):
                canvas.path(f"M{offset - 8} {side}H{offset + 8}M{side} {offset - 8}V{offset + 8}", PAPER, width=4)
    back, right, _, left = _LOT.slice(0, 0, -12).corners(0)
    beam(canvas, [(x, y, 22) for x, y, _ in (left, back, right)], landscape.accent, 3.5)
    for x, y, _ in (left, back, right, (back[0], 0, 0), (0, back[1], 0)):
        Box.around(x, y, 3, 0, 30).draw(canvas, WOOD.lighter())
    with canvas.at(*project(62, -62)):
        props.crates(canvas, None)
    with canvas.at(*project(-62, 58)):
        props.logs(canvas, None)
    with canvas.transformed(left_wall(0, 0, 0)):
        canvas.path("M-26 0V-50M26 0V-50", WOOD.darker(), width=7)
        canvas.rect(-42, -104, 84, 64, 10, landscape.accent.darker(), grow=4)
        canvas.rect(-42, -104, 84, 64, 10, PAPER)
        canvas.path("M0-90V-54M-18-72H18", GO, width=11)
    for x, y in ((84, 52), (54, 88)):
        Box.around(x, y, 10, 0, 3).draw(canvas, ALERT.darker())
        marker = cone(x, y, 8, 3, 32)
        marker.sides(canvas, ALERT.mix(GOLD, 0.4))
        marker.slice(14, 21).sides(canvas, PAPER)


def _lot(canvas: Canvas, landscape: Landscape, wings: list[Wing]) -> None:
    _LOT.draw(canvas, STONE.darker(1.2), STONE.lighter())
    door = next(bay for bay in wings[0].solid.bays(0, facades.BAY_WIDTH) if bay.is_entrance).matrix
    door_x = door[4] / 2 + door[5]
    with canvas.transformed(floor(0, 0)):
        canvas.rect(-111, -111, 222, 222, 10, landscape.lawn)
        canvas.rect(door_x - 18, 0, 36, 114, 0, STONE.lighter())
        canvas.path("".join(f"M{door_x - 16:.0f} {y}H{door_x + 16:.0f}" for y in range(64, 112, 15)), STONE.darker(),
                    width=1.5)
    for wing in wings:
        if wing.solid.z0 == 0:
            wing.solid.shadow(canvas, 30)


def _wing(canvas: Canvas, wing: Wing, body: str, recipe: Recipe, random: Random) -> float:
    solid, wall = wing.solid, recipe.get(body) or STONE
    if body == "marquee":
        facades.draw_tent_wall(canvas, solid, wall)
        return roofs.big_top(canvas, solid, wall)

    facades.draw_walls(canvas, solid, wall, recipe, random)
    if solid.z0 == 0 and wing.role != "side":
        facades.draw_frontage(canvas, solid, recipe)
    roof = choice(recipe, roofs.ROOFS, "flat")
    draw_roof = roofs.flat if wing.role == "terrace" else roofs.ROOFS[roof]
    top = draw_roof(canvas, solid, recipe.get(roof) or STEEL, wall)
    if "bulbs" in recipe:
        facades.draw_bulbs(canvas, solid, recipe["bulbs"] or GLOW)
    return top


def _rooftop(canvas: Canvas, main: Box | Drum, top: float, recipe: Recipe) -> None:
    for index, word in enumerate(word for word in recipe if word in props.ROOFTOP):
        aside = main.reach * (-0.58 if index else 0.58)
        with canvas.at(*project(main.x + aside, main.y - aside, main.z1 + max(6, (top - main.z1) * 0.25))):
            props.ROOFTOP[word](canvas, recipe[word])


def _yard(canvas: Canvas, recipe: Recipe, landscape: Landscape) -> None:
    small = [word for word in recipe if word in props.YARD]
    spots = dict(zip(small, _YARD_SPOTS))
    tall = [word for word in recipe if word in props.TALL or word in _PLANTS]
    spots |= dict(zip(tall, (_TALL_SPOT, _YARD_SPOTS[2])))
    # Bushes keep the corners that the recipe leaves free from looking bare.
    free = [("bush", spot) for spot in (_TALL_SPOT, *_YARD_SPOTS[:2]) if spot not in spots.values()]
    for word, spot in sorted([*spots.items(), *free], key=lambda placed: sum(placed[1])):
        if word in props.YARD or word in props.TALL:
            with canvas.at(*project(*spot)):
                (props.YARD | props.TALL)[word](canvas, recipe[word])
        else:
            with canvas.at(*project(*spot), 0.62):
                landscape.draw_prop(canvas, _PLANTS.get(word, word))
