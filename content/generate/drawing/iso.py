"""Isometric solids. x runs to the lower right, y to the lower left and z up; light comes from the left."""

from collections.abc import Iterable, Iterator
from dataclasses import dataclass, replace
from math import cos, radians, sin, sqrt
from typing import NamedTuple

from generate.drawing.canvas import Canvas, Matrix, Paint, Point, number
from generate.drawing.colour import INK, Colour

Point3 = tuple[float, float, float]
SHADE = 1.25  # steps darker on the side away from the light
SHADOW = 0.16


def project(x: float, y: float, z: float = 0) -> Point:
    return x - y, (x + y) / 2 - z


def face(canvas: Canvas, corners: Iterable[Point3], colour: Colour, opacity: float = 1) -> None:
    # Growing a solid face a little closes the hairline that anti-aliasing leaves between neighbours.
    canvas.polygon((project(*corner) for corner in corners), colour, opacity, grow=0.5 if opacity == 1 else 0)


def beam(canvas: Canvas, points: Iterable[Point3], colour: Colour, width: float, opacity: float = 1) -> None:
    canvas.line((project(*point) for point in points), colour, width, opacity)


def left_wall(x: float, y: float, z: float) -> Matrix:
    """Flat drawing coordinates on a wall that faces the lower left."""
    return 1, 0.5, 0, 1, *project(x, y, z)


def right_wall(x: float, y: float, z: float) -> Matrix:
    return 1, -0.5, 0, 1, *project(x, y, z)


def floor(x: float, y: float, z: float = 0) -> Matrix:
    return 1, 0.5, -1, 0.5, *project(x, y, z)


def rounded_light(canvas: Canvas, x: float, radius: float, colour: Colour) -> Paint:
    stops = [(0, colour, 1), (0.25, colour.lighter(0.6), 1), (0.55, colour, 1), (1, colour.darker(1.7), 1)]
    return canvas.linear((x - radius, 0), (x + radius, 0), stops)


class Bay(NamedTuple):
    """A place on a wall for a window or door."""

    matrix: Matrix
    shade: float
    width: float
    is_entrance: bool


@dataclass(frozen=True)
class Box:
    x0: float
    y0: float
    x1: float
    y1: float
    z0: float
    z1: float

    @staticmethod
    def around(x: float, y: float, reach: float, z0: float, z1: float) -> "Box":
        return Box(x - reach, y - reach, x + reach, y + reach, z0, z1)

    @property
    def x(self) -> float:
        return (self.x0 + self.x1) / 2

    @property
    def y(self) -> float:
        return (self.y0 + self.y1) / 2

    @property
    def reach(self) -> float:
        return min(self.x1 - self.x0, self.y1 - self.y0) / 2

    def slice(self, z0: float, z1: float, grow: float = 0) -> "Box":
        return Box(self.x0 - grow, self.y0 - grow, self.x1 + grow, self.y1 + grow, z0, z1)

    def corners(self, z: float) -> list[Point3]:
        """Back, right, front, left."""
        return [(self.x0, self.y0, z), (self.x1, self.y0, z), (self.x1, self.y1, z), (self.x0, self.y1, z)]

    def sides(self, canvas: Canvas, colour: Colour, opacity: float = 1) -> None:
        (_, right, front, left), (_, right_up, front_up, left_up) = self.corners(self.z0), self.corners(self.z1)
        face(canvas, (left, front, front_up, left_up), colour, opacity)
        face(canvas, (front, right, right_up, front_up), colour.darker(SHADE), opacity)

    def top(self, canvas: Canvas, colour: Colour) -> None:
        face(canvas, self.corners(self.z1), colour)

    def draw(self, canvas: Canvas, colour: Colour, top: Colour | None = None) -> None:
        self.sides(canvas, colour)
        self.top(canvas, top or colour.lighter())

    def shadow(self, canvas: Canvas, length: float) -> None:
        face(canvas, replace(self, x1=self.x1 + length, y1=self.y1 + 4).corners(0), INK, SHADOW)

    def bays(self, z: float, spacing: float) -> Iterator[Bay]:
        across, deep = self.x1 - self.x0, self.y1 - self.y0
        count = max(1, int(across / spacing))
        for index in range(count):
            x = self.x0 + across * (index + 0.5) / count
            yield Bay(left_wall(x, self.y1, z), 0, across / count, index == count // 2)
        count = max(1, int(deep / spacing))
        for index in range(count):
            yield Bay(right_wall(self.x1, self.y0 + deep * (index + 0.5) / count, z), SHADE, deep / count, False)


@dataclass(frozen=True)
class Drum:
    """An upright cylinder, or with `taper` a cut cone: its radius shrinks by that much for each unit of height."""

    x: float
    y: float
    radius: float
    z0: float
    z1: float
    taper: float = 0

    @property
    def reach(self) -> float:
        return self.radius_at(self.z1)

    def radius_at(self, z: float) -> float:
        return self.radius - self.taper * (z - self.z0)

    def slice(self, z0: float, z1: float, grow: float = 0) -> "Drum":
        return replace(self, radius=self.radius_at(z0) + grow, z0=z0, z1=z1)

    def rim(self, degrees: float, z: float) -> Point:
        """A point on the wall; 0 degrees faces the viewer and 90 is the right edge."""
        (x, y), wide = project(self.x, self.y, z), self.radius_at(z) * sqrt(2)
        return x + wide * sin(radians(degrees)), y + wide / 2 * cos(radians(degrees))

    def sides(self, canvas: Canvas, colour: Colour, opacity: float = 1) -> None:
        (x, low), (_, high) = project(self.x, self.y, self.z0), project(self.x, self.y, self.z1)
        base, top = self.radius * sqrt(2), max(0.1, self.reach * sqrt(2))
        outline = "M{} {}A{} {} 0 0 0 {} {}L{} {}A{} {} 0 0 1 {} {}Z".format(*map(number, (
            x - base, low, base, base / 2, x + base, low, x + top, high, top, top / 2, x - top, high)))
        canvas.path(outline, rounded_light(canvas, x, base, colour), opacity)

    def stripes(self, canvas: Canvas, colour: Colour, count: int = 9) -> None:
        step = 180 / count
        for start in (-90 + step * index for index in range(0, count, 2)):
            angles = [start + step * part / 3 for part in range(4)]
            outline = [self.rim(angle, self.z0) for angle in angles] + [self.rim(a, self.z1) for a in angles[::-1]]
            canvas.polygon(outline, colour.darker(max(0, start + step / 2) / 60))

    def top(self, canvas: Canvas, colour: Colour) -> None:
        canvas.ellipse(*project(self.x, self.y, self.z1), self.reach * sqrt(2), self.reach / sqrt(2), colour, grow=0.4)

    def draw(self, canvas: Canvas, colour: Colour, top: Colour | None = None) -> None:
        self.sides(canvas, colour)
        self.top(canvas, top or colour.lighter())

    def shadow(self, canvas: Canvas, length: float) -> None:
        with canvas.transformed(floor(self.x, self.y)):
            reach = self.radius + 3
            canvas.rect(-reach, -reach, 2 * reach + length, 2 * reach, reach, INK, SHADOW)

    def bays(self, z: float, spacing: float) -> Iterator[Bay]:
        angles = (-57, -19, 19, 57) if self.radius_at(z) > 1.3 * spacing else (-24, 32)
        for angle in angles:
            matrix = (cos(radians(angle)) * 1.2, -sin(radians(angle)) * 0.6, 0, 1, *self.rim(angle, z))
            yield Bay(matrix, max(0, angle) / 45, spacing * 0.8, -30 < angle < 0)


Solid = Box | Drum


def cone(x: float, y: float, radius: float, z: float, height: float) -> Drum:
    return Drum(x, y, radius, z, z + height, radius / height)
