"""Walls, and what is fixed to them."""

from random import Random

from generate.buildings.bodies import STOREY
from generate.drawing.canvas import Canvas
from generate.drawing.colour import ALERT, GLASS, GLOW, GOLD, INK, PAPER, STONE, WHITE, WOOD, Colour
from generate.drawing.iso import Bay, Box, Drum, Solid, beam, face, left_wall
from generate.studio import Recipe, choice

# Outlines around a window's centre.
_WINDOWS = {
    "square": "M-10-12H10V12H-10Z",
    "arched": "M-9 13V-5A9 9 0 0 1 9-5V13Z",
    "round": "M-10 0A10 10 0 0 1 10 0A10 10 0 0 1-10 0Z",
    "ribbon": "M-16-11H16V11H-16Z",
}
BAY_WIDTH = 40
WORDS = {*_WINDOWS, "planks", "timber", "bands", "stripes", "balconies", "bulbs", "awning", "columns"}


def draw_walls(canvas: Canvas, solid: Solid, wall: Colour, recipe: Recipe, random: Random) -> None:
    solid.sides(canvas, wall)
    storeys = max(1, int((solid.z1 - solid.z0) / STOREY))
    height = (solid.z1 - solid.z0) / storeys
    floors = [solid.z0 + height * storey for storey in range(storeys)]
    _cladding(canvas, solid, wall, recipe, floors)
    for z in floors:
        for bay in solid.bays(z + height * 0.52, BAY_WIDTH):
            with canvas.transformed(bay.matrix):
                if z == 0 and bay.is_entrance:
                    _door(canvas, height * 0.52, recipe.get("awning") or WOOD)
                else:
                    _window(canvas, bay, choice(recipe, _WINDOWS, "square"), random.random() < 0.3)
                if z > 0 and "balconies" in recipe:
                    canvas.rect(-15, 6, 30, 11, 2, (recipe["balconies"] or PAPER).darker(bay.shade / 2))
    solid.slice(solid.z1 - 12, solid.z1).sides(canvas, INK, 0.14)


def draw_tent_wall(canvas: Canvas, drum: Drum, colour: Colour) -> None:
    drum.sides(canvas, PAPER)
    drum.stripes(canvas, colour)
    with canvas.transformed(next(bay for bay in drum.bays(0, BAY_WIDTH) if bay.is_entrance).matrix):
        canvas.path("M-24 0Q-8-18 0-48Q8-18 24 0Z", GOLD, grow=2.5)
        canvas.path("M-24 0Q-8-18 0-48Q8-18 24 0Z", INK)


def draw_frontage(canvas: Canvas, solid: Solid, recipe: Recipe) -> None:
    """What stands out from the ground floor."""
    if isinstance(solid, Box) and "awning" in recipe:
        _awning(canvas, solid, recipe["awning"] or ALERT)
    if isinstance(solid, Box) and "columns" in recipe:
        _portico(canvas, solid, recipe["columns"] or PAPER)


def draw_bulbs(canvas: Canvas, solid: Solid, colour: Colour) -> None:
    for bay in solid.bays(solid.z1 - 9, 15):
        x, y = bay.matrix[4:]
        canvas.circle(x, y, 7, colour, 0.35)
        canvas.circle(x, y, 3.5, colour.lighter(2))


def _cladding(canvas: Canvas, solid: Solid, wall: Colour, recipe: Recipe, floors: list[float]) -> None:
    if "planks" in recipe:
        for z in range(int(solid.z0) + 10, int(solid.z1), 11):
            solid.slice(z, z + 1.5).sides(canvas, wall.darker(2), 0.5)
    if "stripes" in recipe and isinstance(solid, Drum):
        solid.stripes(canvas, recipe["stripes"] or PAPER)
    if "bands" in recipe:
        for z in floors:
            solid.slice(z, z + 9).sides(canvas, recipe["bands"] or PAPER)
    elif solid.z0 == 0:
        solid.slice(0, 9, 1).sides(canvas, wall.mix(STONE, 0.4).darker())
    if "timber" in recipe and isinstance(solid, Box):
        for x, y, _ in solid.corners(0)[1:]:
            beam(canvas, [(x, y, solid.z0 + 2), (x, y, solid.z1)], recipe["timber"] or WOOD, 6)


def _window(canvas: Canvas, bay: Bay, style: str, is_lit: bool) -> None:
    frame = PAPER.darker(bay.shade * 0.6)
    with canvas.at(0, 2):
        canvas.path(_WINDOWS[style], INK, 0.15, width=6)
    canvas.path(_WINDOWS[style], frame, grow=1.2 if style == "ribbon" else 2.6)
    canvas.path(_WINDOWS[style], GLOW if is_lit else GLASS.darker(0.4 + bay.shade * 0.7))
    if style in ("square", "arched"):
        canvas.path("M0-11V12M-9 0H9", frame, width=1.6)
    else:
        canvas.path("M-5 3L2-5M1 4L5-1", WHITE, 0.7, width=2)


def _door(canvas: Canvas, drop: float, colour: Colour) -> None:
    with canvas.at(0, drop):
        outline = "M-12-1V-27A12 12 0 0 1 12-27V-1Z"
        canvas.path(outline, PAPER, grow=2.6)
        canvas.path(outline, colour.darker())
        canvas.rect(-7, -31, 14, 12, 5, GLOW)
        canvas.circle(7, -14, 2, GOLD)


def _awning(canvas: Canvas, box: Box, colour: Colour) -> None:
    count, top, hem, depth = 9, 64, 50, 22
    start, step = box.x0 + 6, (box.x1 - box.x0 - 12) / count
    end = start + step * count
    face(canvas, [(end, box.y1, top), (end, box.y1 + depth, hem), (end, box.y1, hem)], colour.darker(2))
    for index in range(count):
        x, cloth = start + step * index, PAPER if index % 2 else colour
        face(canvas, [(x, box.y1, top), (x + step, box.y1, top), (x + step, box.y1 + depth, hem),
                      (x, box.y1 + depth, hem)], cloth)
        with canvas.transformed(left_wall(x, box.y1 + depth, hem)):
            canvas.path(f"M0 0V3A{step / 2:.1f} 6 0 0 0 {step:.1f} 3V0Z", cloth.darker(0.6))


def _portico(canvas: Canvas, box: Box, colour: Colour) -> None:
    left, right, front = box.x - 44, box.x + 44, box.y1 + 24
    Box(left - 4, box.y1, right + 4, front + 6, 0, 5).draw(canvas, STONE)
    for x in (left + 6, left + 28, right - 28, right - 6):
        Drum(x, front - 5, 4.5, 5, 52).sides(canvas, colour)
    Box(left, box.y1, right, front, 52, 59).draw(canvas, colour)
    face(canvas, [(left, box.y1, 59), (box.x, box.y1, 80), (box.x, front, 80), (left, front, 59)], GOLD.lighter())
    face(canvas, [(right, box.y1, 59), (box.x, box.y1, 80), (box.x, front, 80), (right, front, 59)], GOLD.darker(0.6))
    face(canvas, [(left, front, 59), (box.x, front, 80), (right, front, 59)], colour.darker(0.3))
