"""What stands on a building's roof or beside it. Each draws around its own foot."""

from collections.abc import Callable

from generate.buildings import roofs
from generate.drawing.canvas import Canvas, fade, polar
from generate.drawing.colour import ALERT, GLASS, GLOW, GO, GOLD, INK, PAPER, SKY, STEEL, STONE, WHITE, WOOD, Colour
from generate.drawing.iso import Box, Drum, beam, cone, face, floor, project
from generate.drawing.ornaments import glow

Prop = Callable[[Canvas, Colour | None], None]
_WATER = Colour.from_hex("4FD0EE")
_FESTIVE = (ALERT, GOLD, GO, SKY)


def _smoke(canvas: Canvas, height: float) -> None:
    for x, rise, radius, opacity in ((2, 12, 8, 0.9), (10, 29, 11, 0.75), (23, 50, 14, 0.55)):
        canvas.circle(x, -height - rise, radius, WHITE, opacity)


def chimney(canvas: Canvas, colour: Colour | None) -> None:
    Box.around(0, 0, 9, 0, 42).draw(canvas, colour or Colour.from_hex("C9604A"))
    Box.around(0, 0, 11, 42, 48).draw(canvas, STONE)
    Box.around(0, 0, 6, 48, 48).top(canvas, INK)
    _smoke(canvas, 50)


def antenna(canvas: Canvas, colour: Colour | None) -> None:
    canvas.path("M-9 4L0-78L9 4M-7-14L5-32L-3-48", STEEL, width=3.5)
    canvas.path("M-13-92Q-21-80-13-68M13-92Q21-80 13-68", colour or ALERT, 0.7, width=3)
    canvas.circle(0, -80, 6, colour or ALERT)


def flag(canvas: Canvas, colour: Colour | None) -> None:
    canvas.path("M0-84Q12-92 22-83Q32-76 44-82L38-68L44-56Q32-50 22-57Q12-64 0-58Z", colour or ALERT)
    canvas.path("M0 0V-88", PAPER.darker(), width=4)
    canvas.circle(0, -90, 4.5, GOLD)


def solar(canvas: Canvas, colour: Colour | None) -> None:
    for y in (-18, 10):
        corners = [(-14, y, 18), (16, y, 2), (16, y + 24, 2), (-14, y + 24, 18)]
        face(canvas, corners, colour or SKY.darker(2))
        beam(canvas, corners + corners[:1], GLASS, 2)
        beam(canvas, [(1, y, 10), (1, y + 24, 10)], GLASS, 1.2)


def smokestack(canvas: Canvas, colour: Colour | None) -> None:
    stack = Drum(0, 0, 18, 0, 170, 0.035)
    stack.draw(canvas, colour or ALERT, INK)
    for z in (118, 146):
        stack.slice(z, z + 13).sides(canvas, PAPER)
    _smoke(canvas, 174)


def silo(canvas: Canvas, colour: Colour | None) -> None:
    tank = Drum(0, 0, 23, 0, 112)
    tank.sides(canvas, colour or STONE)
    for z in range(20, 110, 24):
        tank.slice(z, z + 3).sides(canvas, STEEL, 0.5)
    roofs.dome(canvas, tank, ALERT, colour or STONE)


def turret(canvas: Canvas, colour: Colour | None) -> None:
    tower = Box.around(0, 0, 21, 0, 150)
    tower.sides(canvas, STONE)
    for bay in tower.bays(122, 40):
        with canvas.transformed(bay.matrix):
            canvas.circle(0, 0, 15, GOLD.darker(bay.shade))
            canvas.circle(0, 0, 12, WHITE)
            canvas.path("M0-8V0L6 3", INK, width=2.5)
    for bay in tower.bays(60, 40):
        with canvas.transformed(bay.matrix):
            canvas.rect(-6, -16, 12, 32, 6, GLASS.darker(1 + bay.shade))
    roofs.spike(canvas, tower, colour or ALERT, STONE)


def lookout(canvas: Canvas, colour: Colour | None) -> None:
    Drum(0, 0, 17, 0, 140, 0.04).sides(canvas, colour or STONE)
    Drum(0, 0, 22, 132, 142).draw(canvas, ALERT)
    Drum(0, 0, 21, 142, 168, -0.2).sides(canvas, GLASS.darker(0.6))
    Drum(0, 0, 29, 168, 175).draw(canvas, colour or STONE)
    with canvas.at(0, -175, 0.5):
        antenna(canvas, None)


def mill(canvas: Canvas, colour: Colour | None) -> None:
    Drum(0, 0, 7, 0, 176, 0.022).sides(canvas, PAPER.darker(0.5))
    for turn in (20, 140, 260):
        with canvas.at(0, -176, turn=turn):
            canvas.path("M-3 0L-2-66Q14-30 4 0Z", STEEL.lighter(2), grow=2)
            canvas.path("M-3 0L-2-66Q14-30 4 0Z", WHITE)
    canvas.circle(0, -176, 7, colour or ALERT)


def wheel(canvas: Canvas, colour: Colour | None) -> None:
    steel = colour or PAPER
    with canvas.transformed((0.86, -0.43, 0, 1, 0, -128)):
        for radius in (92, 56):
            canvas.circle(0, 0, radius, steel, width=5)
        for index in range(8):
            canvas.line([(0, 0), polar(92, 45 * index + 20)], steel, 3)
        canvas.path("M-34 128L0 0L34 128", steel.darker(1.5), width=8)
        canvas.circle(0, 0, 11, GOLD)
        for index in range(8):
            with canvas.at(*polar(92, 45 * index + 20)):
                canvas.path("M-13 2A13 10 0 0 1 13 2ZM-14 10H14Q14 25 0 25Q-14 25-14 10", _FESTIVE[index % 4], grow=1)
                canvas.path("M-10 2V10M10 2V10", steel, width=2)


def balloon(canvas: Canvas, colour: Colour | None) -> None:
    canvas.path("M0 0Q-10-40 6-86", WOOD, width=2)
    with canvas.at(6, -100):
        canvas.path("M-14-22L-9 0M14-22L9 0", WOOD.darker(), width=2)
        canvas.rect(-12, 0, 24, 17, 4, WOOD)
        canvas.path("M-15-20Q-52-52-48-78A48 46 0 0 1 48-78Q52-52 15-20Z", colour or ALERT)
        canvas.path("M-9-20Q-56-104 0-124Q56-104 9-20Z", PAPER)
        canvas.path("M-4-20Q-22-104 0-124Q22-104 4-20Z", SKY)


def launchpad(canvas: Canvas, colour: Colour | None) -> None:
    paint = colour or ALERT
    Drum(0, 0, 25, 0, 10).draw(canvas, STEEL)
    canvas.path("M34-14V-176H48V-20M34-40L48-66L34-92L48-118L34-144L48-170M34-150H14", GOLD.darker(0.5), width=4)
    canvas.path("M-20-70L-40-30V-8L-18-26H18L40-8V-30L20-70Z", paint.darker(0.5), grow=1)
    Drum(0, 0, 17, 24, 170).sides(canvas, WHITE.darker(0.2))
    Drum(0, 0, 17, 70, 84).sides(canvas, paint)
    canvas.path("M-24-168Q-20-208 0-228Q20-208 24-168Q0-148-24-168", paint)
    canvas.circle(-2, -126, 12, STEEL)
    canvas.circle(-2, -126, 8, GLASS)


def dish(canvas: Canvas, colour: Colour | None) -> None:
    cone(0, 0, 13, 0, 40).sides(canvas, STEEL)
    with canvas.at(0, -46, turn=32):
        canvas.path("M-36 0A36 25 0 0 0 36 0Z", (colour or STONE).darker(1.5))
        canvas.ellipse(0, 0, 36, 12, (colour or STONE).lighter(2))
        canvas.path("M-14 0L0-26L14 0", STEEL, width=2.5)
        canvas.circle(0, -27, 5, ALERT)


def crates(canvas: Canvas, colour: Colour | None) -> None:
    for x, y, z in ((-12, 0, 0), (13, 2, 0), (-8, 0, 21)):
        box = Box.around(x, y, 11, z, z + 21)
        box.draw(canvas, (colour or WOOD).lighter(1.3))
        beam(canvas, [(x, y - 11, z + 21), (x, y + 11, z + 21), (x, y + 11, z + 11)], PAPER, 4)


def logs(canvas: Canvas, colour: Colour | None) -> None:
    for x, z in ((-15, 8), (0, 8), (15, 8), (-7, 21), (8, 21)):
        beam(canvas, [(x, -18, z), (x, 12, z)], (colour or WOOD).darker(0.6 - z / 30), 16)
        canvas.circle(*project(x, 13, z), 7, WOOD.lighter(3))
        canvas.circle(*project(x, 13, z), 3, WOOD.lighter(), width=1.2)


def planters(canvas: Canvas, colour: Colour | None) -> None:
    Box(-26, -9, 26, 9, 0, 11).draw(canvas, WOOD.lighter(), WOOD.darker(2))
    for index, x in enumerate((-17, 0, 17)):
        with canvas.at(*project(x, 0, 18)):
            canvas.circle(0, 0, 11, GO.darker(index % 2 * 0.6))
            for spot in ((-5, -3), (4, -6), (3, 3)):
                canvas.circle(*spot, 3.2, colour or (ALERT.lighter(), GLOW, WHITE)[index])


def fence(canvas: Canvas, colour: Colour | None) -> None:
    beam(canvas, [(-32, 16, 13), (32, 16, 13)], (colour or PAPER).darker(), 3.5)
    for x in range(-30, 31, 12):
        beam(canvas, [(x, 17, 1), (x, 17, 22)], colour or WHITE, 6)


def lamps(canvas: Canvas, colour: Colour | None) -> None:
    glow(canvas, 0, -64, 30, colour or GLOW, 0.9)
    canvas.path("M0-2V-54M-5 0H5", INK.lighter(), width=4.5)
    canvas.path("M-6-55L-9-72H9L6-55Z", colour or GLOW)
    canvas.path("M-11-72L0-81L11-72Z", INK.lighter(), grow=1)


def parasols(canvas: Canvas, colour: Colour | None) -> None:
    for x in (-22, 22):
        Drum(x, 2, 5, 0, 10).draw(canvas, WOOD)
    canvas.path("M0 0V-50", STEEL, width=3)
    Drum(0, 0, 13, 16, 19).draw(canvas, PAPER)
    shade = cone(0, 0, 25, 46, 24)
    shade.slice(46, 46).top(canvas, colour or ALERT)
    shade.sides(canvas, PAPER)
    shade.stripes(canvas, colour or ALERT, 5)


def fountain(canvas: Canvas, colour: Colour | None) -> None:
    Drum(0, 0, 25, 0, 10).draw(canvas, colour or STONE)
    Drum(0, 0, 20, 10, 10).top(canvas, _WATER)
    Drum(0, 0, 4, 10, 30).draw(canvas, colour or STONE)
    canvas.path("M0-30Q-14-66-21-14M0-30Q14-66 21-14M0-30V-54", _WATER.lighter(2.5), width=4)


def pool(canvas: Canvas, colour: Colour | None) -> None:
    with canvas.transformed(floor(0, 0)):
        canvas.rect(-36, -22, 76, 44, 9, WHITE)
        canvas.rect(-32, -18, 68, 36, 6, (colour or _WATER).darker())
        canvas.rect(-28, -14, 64, 32, 6, colour or _WATER)
        canvas.path("M-20 6Q-14 0-8 6Q-2 12 4 6", WHITE, 0.7, width=2)
        canvas.circle(18, -2, 7, ALERT, width=5)


def bunting(canvas: Canvas, colour: Colour | None) -> None:
    for x in (-34, 34):
        beam(canvas, [(x, 20, 0), (x, 20, 44)], PAPER, 3.5)
    string = [(x, 20, 33 + (x / 11) ** 2) for x in range(-33, 34, 11)]
    for index, (a, b) in enumerate(zip(string, string[1:])):
        face(canvas, [a, b, (a[0] + 5.5, 20, a[2] - 14)], colour or _FESTIVE[index % 4])


def beams(canvas: Canvas, colour: Colour | None) -> None:
    for x, turn in ((-14, -8), (14, 13)):
        with canvas.at(x, -10, turn=turn):
            canvas.path("M-6-6L-28-230H28L6-6Z", canvas.linear((0, 0), (0, -230), fade(colour or GLOW, 0.85)))
            canvas.rect(-9, -10, 18, 20, 5, INK.lighter())
            canvas.ellipse(0, -9, 8, 4, GLOW)


ROOFTOP: dict[str, Prop] = {prop.__name__: prop for prop in (chimney, antenna, flag, solar)}
TALL: dict[str, Prop] = {prop.__name__: prop for prop in (
    smokestack, silo, turret, lookout, mill, wheel, balloon, launchpad, beams)}
YARD: dict[str, Prop] = {prop.__name__: prop for prop in (
    dish, crates, logs, planters, fence, lamps, parasols, fountain, pool, bunting)}
