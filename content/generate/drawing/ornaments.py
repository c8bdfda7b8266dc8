"""Flourishes that many pictures share."""

from generate.drawing.canvas import Canvas, fade, polar
from generate.drawing.colour import WHITE, Colour


def sparkle(canvas: Canvas, x: float, y: float, size: float, colour: Colour = WHITE, opacity: float = 1) -> None:
    with canvas.at(x, y, size / 10):
        canvas.path("M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10", colour, opacity)


def sparkles(canvas: Canvas, count: int, reach: float, colour: Colour = WHITE) -> None:
    """Up to six, scattered around the pivot."""
    for degrees, size in ((-48, 0.13), (58, 0.1), (-100, 0.08), (108, 0.11), (28, 0.06), (-72, 0.05))[:count]:
        sparkle(canvas, *polar(reach, degrees), size * reach, colour)


def rays(canvas: Canvas, x: float, y: float, radius: float, colour: Colour, opacity: float, count: int = 12) -> None:
    with canvas.at(x, y):
        paint = canvas.radial((0, 0), radius, fade(colour, opacity))
        for index in range(count):
            edges = (polar(radius, (index + side) * 360 / count) for side in (-0.25, 0.25))
            canvas.polygon([(0, 0), *edges], paint)


def glow(canvas: Canvas, x: float, y: float, radius: float, colour: Colour, opacity: float) -> None:
    canvas.circle(x, y, radius, canvas.radial((x, y), radius, fade(colour, opacity)))


def cloud(canvas: Canvas, x: float, y: float, scale: float, opacity: float = 1) -> None:
    with canvas.at(x, y, scale):
        canvas.path("M-70 24A24 24 0 0 1-66-22A32 32 0 0 1-14-40A40 40 0 0 1 52-18A22 22 0 1 1 66 24Z", WHITE, opacity)
