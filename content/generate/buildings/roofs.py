"""Each roof is drawn on a solid and returns the height of its top."""

from collections.abc import Callable
from math import cos, pi, sin, sqrt

from generate.drawing.canvas import Canvas
from generate.drawing.colour import GLASS, GLOW, PAPER, WHITE, Colour
from generate.drawing.iso import SHADE, Box, Drum, Point3, Solid, beam, cone, face, left_wall, project, rounded_light

_EAVES = 9


def flat(canvas: Canvas, solid: Solid, colour: Colour, wall: Colour) -> float:
    top = solid.z1 + 6
    solid.slice(solid.z1 - 3, top, 4).draw(canvas, colour)
    solid.slice(top, top, -4).top(canvas, colour.darker(0.8))
    solid.slice(top, top - 2, -6).top(canvas, colour.mix(wall, 0.15))
    return top


def dome(canvas: Canvas, solid: Solid, colour: Colour, wall: Colour) -> float:
    base = flat(canvas, solid, wall.lighter(), wall) + 8
    radius = solid.reach * 0.84
    Drum(solid.x, solid.y, radius + 2, base - 8, base).draw(canvas, PAPER)
    wide = radius * sqrt(2)
    with canvas.at(*project(solid.x, solid.y, base), wide / 100):
        canvas.path("M-100 0A100 92 0 0 1 100 0A100 50 0 0 1-100 0", rounded_light(canvas, 0, 100, colour))
        canvas.path("M0-90Q-76-56-70 35M0-90Q-28-40-26 48M0-90Q28-40 26 48M0-90Q76-56 70 35", colour.darker(2), 0.35,
                    width=2.5)
        canvas.path("M-76-22Q-68-56-42-70", WHITE, 0.55, width=7)
    return base + wide * 0.8


def spike(canvas: Canvas, solid: Solid, colour: Colour, wall: Colour) -> float:
    if isinstance(solid, Box):
        return _pyramid(canvas, solid.slice(solid.z1, solid.z1, _EAVES), solid.reach * 1.6, colour)
    height = 46 + solid.reach * 0.6
    roof = cone(solid.x, solid.y, solid.reach + _EAVES, solid.z1, height)
    Drum(solid.x, solid.y, roof.radius, solid.z1 - 5, solid.z1).draw(canvas, colour.darker(), colour)
    roof.sides(canvas, colour)
    for z in (roof.z0 + height * share for share in (0.2, 0.4, 0.6)):
        roof.slice(z, z + 2).sides(canvas, colour.darker(2), 0.4)
    return roof.z1 - 8


def big_top(canvas: Canvas, solid: Drum, colour: Colour) -> float:
    skirt = Drum(solid.x, solid.y, solid.radius + 7, solid.z1, solid.z1 + 62, 0.95)
    peak = cone(solid.x, solid.y, skirt.reach, skirt.z1, 58)
    skirt.slice(skirt.z0, skirt.z0).top(canvas, colour.darker(0.5))
    for cloth in (skirt, peak):
        cloth.sides(canvas, PAPER)
        cloth.stripes(canvas, colour)
    for angle in range(-85, 90, 10):
        x, y = skirt.rim(angle, skirt.z0)
        canvas.ellipse(x, y + 2, 11.5 * cos(angle * pi / 180) + 1, 9, GLOW.darker(max(0, angle) / 70))
    return peak.z1 - 10


def hip(canvas: Canvas, box: Box, colour: Colour, wall: Colour) -> float:
    return _pyramid(canvas, box.slice(box.z1, box.z1, _EAVES), box.reach * 0.9, colour)


def pagoda(canvas: Canvas, box: Box, colour: Colour, wall: Colour) -> float:
    eaves = box.slice(box.z1, box.z1, 14)
    _pyramid(canvas, eaves, box.reach * 0.7, colour)
    for x, y, z in eaves.corners(box.z1)[1:]:
        beam(canvas, [(x, y, z), (x + (x - box.x) * 0.06, y + (y - box.y) * 0.06, z + 11)], GLOW, 5)
    lantern = box.slice(box.z1 + box.reach * 0.35, box.z1 + box.reach * 0.8, -box.reach * 0.45)
    lantern.sides(canvas, wall)
    return _pyramid(canvas, lantern.slice(lantern.z1, lantern.z1, 11), box.reach * 0.55, colour)


def gable(canvas: Canvas, box: Box, colour: Colour, wall: Colour) -> float:
    eaves, ridge = box.slice(box.z1, box.z1, _EAVES), box.z1 + (box.x1 - box.x0) * 0.4
    back, right, front, left = eaves.corners(box.z1 - 4)
    far, near = (box.x, eaves.y0, ridge), (box.x, eaves.y1, ridge)
    face(canvas, [(box.x0, box.y1, box.z1), (box.x, box.y1, ridge - 3), (box.x1, box.y1, box.z1)], wall)
    _attic_window(canvas, box, (ridge - box.z1) * 0.36)
    _slope(canvas, left, back, far, near, colour.lighter())
    _slope(canvas, front, right, far, near, colour.darker(0.3))
    beam(canvas, [left, near, front, right], colour.darker(1.6), 6)
    beam(canvas, [near, far], colour.lighter(1.5), 5)
    return ridge


def barrel(canvas: Canvas, box: Box, colour: Colour, wall: Colour) -> float:
    half, steps = (box.x1 - box.x0) / 2 + 4, 14
    rise = half * 0.62
    arc = [(box.x - half * cos(pi * step / steps), box.z1 + rise * sin(pi * step / steps)) for step in range(steps + 1)]
    for step, ((x0, z0), (x1, z1)) in enumerate(zip(arc, arc[1:])):
        tone = colour.lighter(max(0, 1.2 - step / 6)).darker(max(0, step - 7) / 5)
        face(canvas, [(x0, box.y0, z0), (x1, box.y0, z1), (x1, box.y1, z1), (x0, box.y1, z0)], tone)
    for rib in range(4):
        y = box.y0 + (box.y1 - box.y0) * rib / 4
        beam(canvas, [(x, y, z) for x, z in arc[4:]], colour.darker(2), 2.5, 0.4)
    face(canvas, [(x, box.y1, z) for x, z in arc], wall)
    _attic_window(canvas, box, rise * 0.42)
    beam(canvas, [(x, box.y1, z) for x, z in arc] + [(arc[-1][0], box.y0, box.z1)], colour.darker(1.4), 6)
    return box.z1 + rise


def saw(canvas: Canvas, box: Box, colour: Colour, wall: Colour) -> float:
    tooth, low, high = (box.x1 - box.x0) / 3, box.z1, box.z1 + 30
    for x0, x1 in ((box.x0 + tooth * index, box.x0 + tooth * (index + 1)) for index in range(3)):
        face(canvas, [(x0, box.y0, low), (x1, box.y0, high), (x1, box.y1, high), (x0, box.y1, low)], colour)
        face(canvas, [(x1, box.y0, low), (x1, box.y0, high), (x1, box.y1, high), (x1, box.y1, low)], GLASS.darker(0.7))
        for y in range(int(box.y0), int(box.y1), 25):
            beam(canvas, [(x1, y, low), (x1, y, high)], PAPER.darker(), 2.5)
        face(canvas, [(x0, box.y1, low), (x1, box.y1, high), (x1, box.y1, low)], wall)
        beam(canvas, [(x0, box.y1, low), (x1, box.y1, high), (x1, box.y0, high)], colour.darker(), 5)
    return high - 6


def _attic_window(canvas: Canvas, box: Box, height: float) -> None:
    with canvas.transformed(left_wall(box.x, box.y1, box.z1 + height)):
        canvas.circle(0, 0, height * 0.52, PAPER)
        canvas.circle(0, 0, height * 0.38, GLASS.darker(0.6))


def _slope(canvas: Canvas, a: Point3, b: Point3, above_b: Point3, above_a: Point3, colour: Colour) -> None:
    face(canvas, [a, b, above_b, above_a], colour)
    for share in (0.2, 0.4, 0.6, 0.8):
        course = [tuple(low + (high - low) * share for low, high in zip(*ends))
                  for ends in ((a, above_a), (b, above_b))]
        beam(canvas, course, colour.darker(2), 2, 0.35)


def _pyramid(canvas: Canvas, eaves: Box, height: float, colour: Colour) -> float:
    back, right, front, left = eaves.corners(eaves.z1)
    apex = (eaves.x, eaves.y, eaves.z1 + height)
    eaves.slice(eaves.z1 - 5, eaves.z1).sides(canvas, colour.darker())
    face(canvas, [left, back, apex], colour.lighter(1.4))
    face(canvas, [back, right, apex], colour.darker(0.4))
    _slope(canvas, left, front, apex, apex, colour.lighter(0.4))
    _slope(canvas, front, right, apex, apex, colour.darker(SHADE * 0.8))
    beam(canvas, [front, apex], colour.lighter(1.5), 3)
    return apex[2] - 6


Roof = Callable[[Canvas, Solid, Colour, Colour], float]
ROUND_ROOFS: dict[str, Roof] = {"flat": flat, "dome": dome, "cone": spike}
ROOFS: dict[str, Roof] = ROUND_ROOFS | {"hip": hip, "pagoda": pagoda, "gable": gable, "barrel": barrel, "saw": saw}
